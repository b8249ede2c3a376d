#!/bin/sh
# A literal-path probe reads one directory entry with one stat-family call and opens
# neither the file nor its folder.
set -eu
strace=$1
probe=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
target="$dir/watched-file.bin"
head -c 4096 /dev/zero >"$target"
for what in size exists; do
    # LeakSanitizer cannot run under ptrace.
    ASAN_OPTIONS=detect_leaks=0 "$strace" -f -qq -e trace=%file,%stat -o "$dir/trace" "$probe" "$what" "$target" >"$dir/out"
    grep -v 'execve(' "$dir/trace" >"$dir/calls"
    touching=$(grep -c 'watched-file' "$dir/calls" || true)
    stats=$(grep 'watched-file' "$dir/calls" | grep -cE '(^|[^a-z_])[a-z]*stat[a-z0-9]*\(' || true)
    opens=$(grep -E 'open(at|at2)?\(' "$dir/calls" | grep -c "$dir" || true)
    if [ "$touching" -ne 1 ] || [ "$stats" -ne 1 ] || [ "$opens" -ne 0 ]; then
        echo "$what: $touching calls name the file, $stats of them stat-family, $opens opens in its folder" >&2
        cat "$dir/trace" >&2
        exit 1
    fi
done
[ "$(cat "$dir/out")" = 1 ] || { echo "exists gave $(cat "$dir/out")" >&2; exit 1; }
echo "one stat-family call per probe, no open"
