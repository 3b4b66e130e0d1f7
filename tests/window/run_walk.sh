#!/bin/sh
# Plays walk.dfs in the window on a virtual display (Mesa's software renderer), then checks
# its screenshots. Exit 77 (skipped) when there is no xvfb-run.
#   run_walk.sh DRAGFLICK CHECKER SCRIPT OUTDIR
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing: the window test is skipped"
  exit 77
fi
dragflick=$1 checker=$2 script=$3 out=$4
rm -rf "$out"
mkdir -p "$out/shots"
cd "$out"
# No sound card is needed: SDL's dummy audio driver takes the mixer.
SDL_AUDIODRIVER=dummy xvfb-run -a -n 91 -s "-screen 0 720x1280x24" \
  "$dragflick" --seed 7 --script "$script" >events.jsonl
DRAGFLICK_SHOTS="$out/shots" "$checker" --gtest_filter='WindowShots.*'
