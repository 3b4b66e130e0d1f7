#!/bin/sh
# A replay that breaks an invariant is a bug report: the headless runner stops after the
# breaking frame with exit 1, names it, and runs nothing after it.
#   replay_breach.sh DRAGFLICK REPLAY
set -u
dragflick=$1 replay=$2
log=$("$dragflick" --headless --script "$replay" 2>/dev/null)
status=$?
why=$("$dragflick" --headless --script "$replay" 2>&1 >/dev/null)
[ "$status" -eq 1 ] || { echo "exit $status, not 1" >&2; exit 1; }
echo "$why" | grep -q "line 10: expected every invariant to hold, found after frame 121 .*silver medals went negative (-2)" ||
  { echo "no breach named: $why" >&2; exit 1; }
last=$(echo "$log" | tail -n 1)
echo "$last" | grep -q '^{"frame":121,.*"type":"expect"' ||
  { echo "the replay went on after the breach: $last" >&2; exit 1; }
echo "$why"
