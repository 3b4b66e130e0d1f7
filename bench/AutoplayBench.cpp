// Throughput of the whole game headless: the built-in player plays full matches (menus,
// runs, shots, interludes, end screens) on one core, with the invariants checked after
// every frame as in `dragflick --headless --autoplay`. Goal: at least 1000x real time, so a
// three-minute match is simulated in under 180 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "backends/headless/Autoplay.h"
#include "platform/Clock.h"

namespace {

void BM_AutoplayMatches(benchmark::State& state) {
  const int matches = static_cast<int>(state.range(0));
  double wall = 0, game = 0, simulated = 0, frames = 0;
  int played = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    headless::AutoplayOptions o;
    o.matches = matches;
    o.seed = seed++;
    o.skill = 0.5f;
    o.replayOnBreach = false;  // no file writing in the measurement
    headless::Autoplay autoplay(o);
    std::string error;
    if (!autoplay.start(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    while (autoplay.step()) {
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    if (autoplay.breach()) {
      state.SkipWithError(autoplay.breach()->what.c_str());
      return;
    }
    const headless::SessionInfo info = autoplay.info();
    frames += double(info.frames);
    game += info.gameSeconds;  // the game clock, which stands still while a panel waits
    // The real time the frames stand for: one fixed step of 1/60 s each.
    simulated += double(info.frames) * double(platform::GameClock::kStep);
    played += static_cast<int>(autoplay.records().size());
    state.ResumeTiming();
  }
  if (wall <= 0 || played == 0) return;
  state.counters["matches_per_s"] = played / wall;
  state.counters["game_x_wall"] = game / wall;
  state.counters["frames_x_wall"] = simulated / wall;
  std::printf(
      "autoplay: %d matches in %.2f s on one core: %.1f matches/s (%.0f ms each); game time "
      "%.0fx wall time (goal >= 1000x), frames %.0fx real time, %.2f us per frame\n",
      played, wall, played / wall, wall * 1e3 / played, game / wall, simulated / wall,
      wall * 1e6 / frames);
}
BENCHMARK(BM_AutoplayMatches)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
