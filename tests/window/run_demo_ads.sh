#!/bin/sh
# Plays a script with the demo ads in a real window on a virtual display, recording it, then
# replays the recording headless: both event logs must be the same, line for line. Exit 77
# (skipped) when there is no xvfb-run.
#   run_demo_ads.sh DRAGFLICK SCRIPT OUTDIR
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing: the window test is skipped"
  exit 77
fi
dragflick=$1 script=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
SDL_AUDIODRIVER=dummy xvfb-run -a -n 97 -s "-screen 0 720x1280x24" \
  "$dragflick" --seed 7 --demo-ads --script "$script" --record "$out/recording.dfs" \
  >"$out/window.jsonl"
"$dragflick" --headless --script "$out/recording.dfs" >"$out/replay.jsonl"
for ad in "show rewardedVideo" "show interstitial" "skipped video"; do
  grep -q "\"value\":\"$ad\"" "$out/window.jsonl" || { echo "no '$ad' in the window's log" >&2; exit 1; }
done
if ! cmp -s "$out/window.jsonl" "$out/replay.jsonl"; then
  echo "the headless replay differs from the window session:" >&2
  diff "$out/window.jsonl" "$out/replay.jsonl" | head -n 20 >&2
  exit 1
fi
echo "the window session with demo ads replays headless to the same $(wc -l <"$out/window.jsonl")-line log"
