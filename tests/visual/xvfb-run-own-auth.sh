#!/bin/sh
# Runs xvfb-run with an X authority file of our own instead of the temporary folder xvfb-run
# makes: its cleanup of that folder can fail on a busy machine, and xvfb-run then exits 5 for a
# command that ran and ended well. The command's own exit status comes back unchanged.
auth=$(mktemp "${TMPDIR:-/tmp}/wobbly-xauth.XXXXXX") || exit 3
xvfb-run -f "$auth" "$@"
status=$?
rm -f "$auth" "$auth-c" "$auth-l" "$auth-n"
exit $status
