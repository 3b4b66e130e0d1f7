#!/bin/sh
# The window with no display at all: one line saying so and how to play anyway, exit 2,
# instead of running on unseen in SDL's off-screen driver.
#   no_display.sh DRAGFLICK
set -u
dragflick=$1
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$dragflick" 2>&1 >/dev/null)
status=$?
said=$(printf '%s\n' "$out" | grep -c '^dragflick: ')
if [ "$status" -ne 2 ] || [ "$said" -ne 1 ] ||
  ! printf '%s\n' "$out" | grep '^dragflick: ' | grep -q 'no display.*xvfb-run.*--headless --autoplay'; then
  echo "without a display: exit $status, expected 2 and one line of ours:"
  printf '%s\n' "$out"
  exit 1
fi
# Headless never needs one.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 120 "$dragflick" --headless \
  --autoplay 1 --seed 5 >/dev/null || {
  echo "--headless --autoplay failed without a display"
  exit 1
}
echo "without a display the window says so in one line (exit 2)"
