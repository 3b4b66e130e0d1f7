#!/usr/bin/env bash
# One fuzz target for a while: replays its seed corpus, then explores.
#   run.sh BINARY NAME SECONDS WORKDIR [libFuzzer options...]
# New inputs go to WORKDIR/NAME/corpus (the repository's corpus is only read), which later
# runs go on from; with FUZZ_FRESH=1 (the test runs) it is emptied first, so a run takes a
# bounded time. A crash is written to WORKDIR/NAME/ as crash-<hash> and fails the run: fix
# it, then keep the input in fuzz/corpus/NAME/ so every later run replays it.
set -euo pipefail
binary=$1 name=$2 seconds=$3 work=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
seeds=$here/corpus/$name
[ "${FUZZ_FRESH:-0}" = 1 ] && rm -rf "$work/$name/corpus"
mkdir -p "$work/$name/corpus"
args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1
      -artifact_prefix="$work/$name/")
[ -f "$here/$name.dict" ] && args+=(-dict="$here/$name.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "fuzzing $name for ${seconds}s from $(find "$seeds" -type f | wc -l) seeds"
exec "$binary" "${args[@]}" "$@" "$work/$name/corpus" "$seeds"
