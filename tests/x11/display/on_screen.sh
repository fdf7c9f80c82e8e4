#!/bin/sh
# Runs a test program on a virtual X display of its own:
#   on_screen.sh "<X server arguments>" [--skip-unsupported] program [arguments]
# With --skip-unsupported, a screen the X server refuses to start skips the
# test (exit status 77) instead of failing it.
server="$1"
shift
if [ "$1" = "--skip-unsupported" ]; then
  shift
  if ! xvfb-run -a -s "$server" xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "The X server cannot start a screen with: $server"
    exit 77
  fi
fi
exec xvfb-run -a -s "$server" "$@"
