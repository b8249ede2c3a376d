#!/bin/sh
# A literal-path probe reads one directory entry with one stat-family call and opens
# neither the file nor its folder; a pattern lists the folder once and opens no file. The
# call asks for current attributes (statx with AT_STATX_FORCE_SYNC), and where the kernel
# has no statx, stat serves after one failed try.
set -eu
strace=$1
probe=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
target="$dir/watched-file.bin"
head -c 4096 /dev/zero >"$target"
trace() { # path
    # LeakSanitizer cannot run under ptrace.
    ASAN_OPTIONS=detect_leaks=0 "$strace" -f -qq -e trace=%file,%stat,getdents,getdents64 \
        -o "$dir/trace" "$probe" "$1" >"$dir/out"
    grep -v 'execve(' "$dir/trace" >"$dir/calls"
}
fail() {
    echo "$1" >&2
    cat "$dir/trace" >&2
    exit 1
}
trace "$target"
touching=$(grep -c 'watched-file' "$dir/calls" || true)
stats=$(grep 'watched-file' "$dir/calls" | grep -cE '(^|[^a-z_])[a-z]*stat[a-z0-9]*\(' || true)
opens=$(grep -E 'open(at|at2)?\(' "$dir/calls" | grep -c "$dir" || true)
fresh=$(grep 'watched-file' "$dir/calls" | grep -c 'statx(.*AT_STATX_FORCE_SYNC' || true)
[ "$touching" -eq 1 ] && [ "$stats" -eq 1 ] && [ "$opens" -eq 0 ] && [ "$fresh" -eq 1 ] ||
    fail "$touching calls name the file, $stats of them stat-family ($fresh forced statx), $opens opens in its folder"
[ "$(cat "$dir/out")" = 4096 ] || fail "probe gave $(cat "$dir/out")"

# A pattern: the folder is opened and listed once, the match is looked at once.
trace "$dir/watched-*"
listings=$(grep -cE '^[0-9]+ +open(at|at2)?\(.*O_DIRECTORY' "$dir/calls" || true)
file_opens=$(grep -E 'open(at|at2)?\(' "$dir/calls" | grep -c 'watched-file' || true)
stats=$(grep 'watched-file' "$dir/calls" | grep -c 'statx(.*AT_STATX_FORCE_SYNC' || true)
[ "$listings" -eq 1 ] && [ "$file_opens" -eq 0 ] && [ "$stats" -eq 1 ] ||
    fail "pattern: $listings folder listings, $file_opens opens of the file, $stats looks at it"
[ "$(cat "$dir/out")" = 4096 ] || fail "pattern probe gave $(cat "$dir/out")"
echo "one stat-family call per probe, one listing per pattern, no open of the file"

# Where statx is missing (ENOSYS), the probe falls back to stat, and asks statx only once.
ASAN_OPTIONS=detect_leaks=0 "$strace" -f -qq -e trace=%file,%stat -e inject=statx:error=ENOSYS \
    -o "$dir/trace" "$probe" "$target" 3 >"$dir/out"
statx_calls=$(grep -c '^[0-9]* *statx(.*watched-file' "$dir/trace" || true)
fallbacks=$(grep 'watched-file' "$dir/trace" | grep -cE '(^|[^a-z_])(stat|newfstatat|fstatat64)\(' || true)
[ "$statx_calls" -eq 1 ] && [ "$fallbacks" -eq 3 ] ||
    fail "without statx: $statx_calls statx calls, $fallbacks stat calls for three probes"
[ "$(cat "$dir/out")" = 4096 ] || fail "probe without statx gave $(cat "$dir/out")"
# A folder is no file there either: stat's answer is read for the kind of entry too.
ASAN_OPTIONS=detect_leaks=0 "$strace" -f -qq -e trace=statx -e inject=statx:error=ENOSYS \
    -o "$dir/trace" "$probe" "$dir" >"$dir/out"
[ "$(cat "$dir/out")" = -2 ] || fail "folder probed without statx gave $(cat "$dir/out")"
echo "without statx: one failed statx, then one stat a probe; a folder names no file"
