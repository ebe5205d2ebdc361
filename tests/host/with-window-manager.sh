#!/bin/sh
# Runs a command on the display with a window manager: the manager given
# first is started, the command runs (it waits until the manager has taken
# the screen), and the manager ends with it.
manager="$1"
shift
"$manager" --sm-disable &
wm=$!
"$@"
rc=$?
kill "$wm"
wait "$wm" 2>/dev/null
exit "$rc"
