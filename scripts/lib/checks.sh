# Sourced by the test scripts: counts checks and prints the closing line CI reads.
#   check DESCRIPTION COMMAND...   runs COMMAND; a non-zero exit is a failed check
#   report NAME                    prints "NAME: N passed, N failed"; fails unless all passed
# Set CHECK_QUIET=1 to print failures only.

passed=0
failed=0

check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        [ -n "${CHECK_QUIET:-}" ] || echo "ok: $what"
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
    fi
}

report() {
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
}
