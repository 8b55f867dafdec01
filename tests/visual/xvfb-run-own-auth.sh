#!/bin/sh
# Runs a command under a virtual X display of its own, as xvfb-run would, so that visual tests
# can run side by side: the server picks a free display number itself (-displayfd), so two
# tests starting at the same moment never race for one, and the authority file lives in a
# folder of ours, so no cleanup of a shared folder can turn a good run into a failure.
# Usage: xvfb-run-own-auth.sh [-a] [-s 'SERVER ARGS'] COMMAND [ARGS...]
# The command's own exit status comes back unchanged; 3 when no display could be started.
server_args="-screen 0 1280x1024x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) server_args="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/wobbly-x.XXXXXX") || exit 3
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap 'cleanup; exit 3' INT TERM

# The server loads every cookie in its authority file whatever display it names; the client
# looks its cookie up by the number the server chose, which is added once it is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
auth="$dir/auth"
xauth -q -f "$auth" add :0 . "$cookie" 2>/dev/null
mkfifo "$dir/display"
# shellcheck disable=SC2086 # the server's arguments are words on purpose
Xvfb -displayfd 3 -nolisten tcp -auth "$auth" $server_args 3>"$dir/display" >"$dir/server.log" 2>&1 &
server=$!
display=
read -r display <"$dir/display"
if [ -z "$display" ]; then
  echo "xvfb-run-own-auth: the virtual display did not start:" >&2
  cat "$dir/server.log" >&2
  cleanup
  exit 3
fi
xauth -q -f "$auth" add ":$display" . "$cookie" 2>/dev/null

DISPLAY=":$display" XAUTHORITY="$auth" "$@"
status=$?
cleanup
exit $status
