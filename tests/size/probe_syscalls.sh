#!/bin/sh
# A literal-path probe reads one directory entry with one stat-family call and opens
# neither the file nor its folder; a pattern lists the folder once and opens no file.
set -eu
strace=$1
probe=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
target="$dir/watched-file.bin"
head -c 4096 /dev/zero >"$target"
trace() { # what path
    # LeakSanitizer cannot run under ptrace.
    ASAN_OPTIONS=detect_leaks=0 "$strace" -f -qq -e trace=%file,%stat,getdents,getdents64 \
        -o "$dir/trace" "$probe" "$1" "$2" >"$dir/out"
    grep -v 'execve(' "$dir/trace" >"$dir/calls"
}
fail() {
    echo "$1" >&2
    cat "$dir/trace" >&2
    exit 1
}
for what in size exists probe; do
    trace "$what" "$target"
    touching=$(grep -c 'watched-file' "$dir/calls" || true)
    stats=$(grep 'watched-file' "$dir/calls" | grep -cE '(^|[^a-z_])[a-z]*stat[a-z0-9]*\(' || true)
    opens=$(grep -E 'open(at|at2)?\(' "$dir/calls" | grep -c "$dir" || true)
    [ "$touching" -eq 1 ] && [ "$stats" -eq 1 ] && [ "$opens" -eq 0 ] ||
        fail "$what: $touching calls name the file, $stats of them stat-family, $opens opens in its folder"
done
[ "$(cat "$dir/out")" = 4096 ] || fail "probe gave $(cat "$dir/out")"
trace exists "$target"
[ "$(cat "$dir/out")" = 1 ] || fail "exists gave $(cat "$dir/out")"

# A pattern: the folder is opened and listed once, the match is looked at once.
trace probe "$dir/watched-*"
listings=$(grep -cE '^[0-9]+ +open(at|at2)?\(.*O_DIRECTORY' "$dir/calls" || true)
file_opens=$(grep -E 'open(at|at2)?\(' "$dir/calls" | grep -c 'watched-file' || true)
stats=$(grep 'watched-file' "$dir/calls" | grep -cE '(^|[^a-z_])[a-z]*stat[a-z0-9]*\(' || true)
[ "$listings" -eq 1 ] && [ "$file_opens" -eq 0 ] && [ "$stats" -eq 1 ] ||
    fail "pattern: $listings folder listings, $file_opens opens of the file, $stats looks at it"
[ "$(cat "$dir/out")" = 4096 ] || fail "pattern probe gave $(cat "$dir/out")"
echo "one stat-family call per probe, one listing per pattern, no open of the file"
