#!/usr/bin/env bash
# The same session in two builds must be the same game, event for event. The release build,
# the debug build with AddressSanitizer and UndefinedBehaviorSanitizer and the WebAssembly
# build under node differ in compiler, optimisation, checks and memory layout, never in what
# happens on the pitch.
#
#   tests/replay/cross_build.sh FIRST_DRAGFLICK SECOND_DRAGFLICK [SCRIPT...]
#
# Compared: every script given (by default every script in this folder: event log, line for
# line, and exit status); a short autoplay session (its balance report and its recorded
# touches); that recording replayed as a script; and the challenge link the first build
# makes of its first match, opened in both (the replay's events and its result).
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 FIRST_DRAGFLICK SECOND_DRAGFLICK [SCRIPT...]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
first="$1"
second="$2"
shift 2
scripts=("$@")
((${#scripts[@]})) || scripts=("$here"/*.dfs)
for bin in "$first" "$second"; do
  [ -x "$bin" ] || { echo "cross-build replay: no executable at $bin" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=0
same() {  # what, file of the first build, file of the second
  if cmp -s "$2" "$3"; then
    echo "cross-build replay: same in both builds: $1"
  else
    echo "cross-build replay: DIFFERENT between the builds: $1" >&2
    diff "$2" "$3" | head -n 20 >&2 || true
    failed=1
  fi
}

for script in "${scripts[@]}"; do
  name="$(basename "$script" .dfs)"
  status=0
  "$first" --headless --seed 7 --script "$script" >"$work/$name.1.log" || status=$?
  echo "exit $status" >>"$work/$name.1.log"
  status=0
  "$second" --headless --seed 7 --script "$script" >"$work/$name.2.log" || status=$?
  echo "exit $status" >>"$work/$name.2.log"
  same "script $name" "$work/$name.1.log" "$work/$name.2.log"
done

for n in 1 2; do
  bin="$first"
  [ "$n" = 2 ] && bin="$second"
  "$bin" --headless --autoplay 2 --seed 5 --skill 0.6 --record "$work/autoplay.$n.dfs" \
    --report "$work/autoplay.$n.json" >/dev/null
done
same "autoplay report" "$work/autoplay.1.json" "$work/autoplay.2.json"
same "autoplay recording" "$work/autoplay.1.dfs" "$work/autoplay.2.dfs"

"$first" --headless --script "$work/autoplay.1.dfs" >"$work/replay.1.log"
"$second" --headless --script "$work/autoplay.1.dfs" >"$work/replay.2.log"
same "autoplay recording replayed" "$work/replay.1.log" "$work/replay.2.log"

"$first" --headless --autoplay 1 --seed 5 --skill 0.6 --record "$work/match.dfs" >/dev/null
echo link >>"$work/match.dfs"
"$first" --headless --script "$work/match.dfs" | tail -n 1 |
  sed -n 's/.*"link":"\([^"]*\)".*/\1/p' >"$work/link.txt"
[ -s "$work/link.txt" ] || { echo "cross-build replay: the first build made no link" >&2; exit 1; }
"$first" --headless --challenge "$(cat "$work/link.txt")" >"$work/challenge.1.log"
"$second" --headless --challenge "$(cat "$work/link.txt")" >"$work/challenge.2.log"
same "challenge link ($(wc -c <"$work/link.txt") characters) opened" "$work/challenge.1.log" \
  "$work/challenge.2.log"

exit "$failed"
