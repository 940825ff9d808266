#!/usr/bin/env bash
# Runs a Windows program under wine and passes its output on once it has ended:
#   wine-run.sh WINE PROGRAM [ARGUMENTS...]
# The first program of a wine session starts the wine server and wine's services, which stay
# some seconds after it and keep the output files they were given. Given temporary files
# instead of our output, they hold up no caller that reads our output to its end (CTest, test
# discovery), and the next program finds them running instead of starting them again.
set -u
wine=$1
shift
out=$(mktemp)
err=$(mktemp)
"$wine" "$@" >"$out" 2>"$err" </dev/null
status=$?
# Under load wine now and then ends at once, failing and silent, before the program ran (every
# test program prints something first): that start is tried once more, and says so.
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "wine-run.sh: wine ended with status $status and no output; starting it once more" >&2
    "$wine" "$@" >"$out" 2>>"$err" </dev/null
    status=$?
fi
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit "$status"
