#!/bin/sh
# Root passes most permission checks, so under root the test programs whose
# cases depend on permissions (read-only files, folders that cannot be read,
# links, locks) run once more as the user nobody.
#
#   as-another-user.sh SETPRIV PROGRAM...
set -u
setpriv=$1
shift
[ "$(id -u)" -eq 0 ] || { echo "skipped: not root; the tests ran as this user already"; exit 77; }
as_nobody() { HOME=/tmp "$setpriv" --reuid=65534 --regid=65534 --clear-groups "$@"; }
status=0
for program in "$@"; do
    if ! as_nobody test -x "$program"; then
        echo "skipped: nobody cannot run $program"
        exit 77
    fi
    as_nobody "$program" --gtest_brief=1 || status=1
done
exit $status
