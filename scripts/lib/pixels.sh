# Sourced by the end-to-end scripts: looks at pictures taken of the program's windows.
#   frame_of PICTURE X Y W H N   prints "black" when the W x H rectangle at X,Y is exactly an
#                                N-pixel black frame around pixels none of which is black,
#                                else the first pixel that is not so

frame_of() { # picture x y w h n
    convert "$1" -crop "$4x$5+$2+$3" +repage txt:- | awk -F'[,: ]+' -v w="$4" -v h="$5" -v n="$6" '
        /^#/ { next }
        {
            black = index($0, "#000000") > 0
            edge = $1 < n || $2 < n || $1 >= w - n || $2 >= h - n
            if (black != edge) { print "pixel " $1 "," $2 (edge ? " is not black" : " is black"); bad = 1; exit }
            seen++
        }
        END { if (!bad && seen == w * h) print "black" }'
}
