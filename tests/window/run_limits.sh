#!/bin/sh
# The window at sizes the GL driver cannot take, on a virtual display: a resize past the
# driver's limit (WindowLimits), and a screenshot of a full-screen window on a huge screen,
# which is refused in one line instead of taking minutes and gigabytes. Exit 77 (skipped)
# when there is no xvfb-run.
#   run_limits.sh DRAGFLICK TESTS_WINDOW OUTDIR
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing: the window limits test is skipped"
  exit 77
fi
dragflick=$1 tests=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
cd "$out"
xvfb-run -a -n 94 -s "-screen 0 720x1280x24" "$tests" --gtest_filter='WindowLimits.*'

printf 'frames 2\n' >two_frames.dfs
status=0
SDL_AUDIODRIVER=dummy xvfb-run -a -n 94 -s "-screen 0 4200x4200x24" "$dragflick" --fullscreen \
  --script two_frames.dfs --screenshot huge.png >/dev/null 2>stderr.txt || status=$?
if [ "$status" -ne 2 ] || [ -e huge.png ] ||
  ! grep -q '^dragflick: cannot save a screenshot of a 4200x4200 window: at most 4096x4096 pixels$' \
    stderr.txt; then
  echo "a screenshot of a 4200x4200 window: exit $status, expected 2 and one line:"
  cat stderr.txt
  exit 1
fi
echo "a screenshot of a huge window is refused in one line"
