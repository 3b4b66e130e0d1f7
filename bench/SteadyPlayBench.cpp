// Steady play of the real game: the cost of one simulated frame at the busiest moments, and
// heap allocations per frame, counted by a counting global allocator.
//
// The built-in player drives the game from screen to screen; only the frames of the phase
// under test are timed, and they are pure engine frames (the bot does not act in them):
//   dribble  every defender, medal and flash copy the pools hold in play at once, spread
//            down the two lanes the player is not in and put back every half second;
//   shot     the player's shot, from the shot clock to the ball's end;
//   defence  the opponent's shot and the dive;
//   cheer    the goal cheer with the whole cheering squad.
// Then a whole autoplayed tournament is counted frame by frame after its first 60 frames,
// bot and invariant checks included, and the swipe handler on its own.
// Goals: busiest frame under 30 us on this machine, 0 allocations per frame.
//
// DRAGFLICK_ALLOC_SITES=1 prints where allocations in steady play come from.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/Autoplay.h"
#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TouchInputManager.h"
#include "match/TournamentManager.h"
#include "player/PlayerManager.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "run/FlashManager.h"
#include "run/GroundManager.h"
#include "support/CountingAllocator.h"

namespace {

using Mode = CentralModeManager::PlayMode;
using Clock = std::chrono::steady_clock;

struct Figures {
  double meanUs = 0, p99Us = 0;  // the 99th percentile, since a busy machine preempts
  double allocationsPerFrame = 0;
  long frames = 0;
};
Figures gDribble, gShot, gDefence, gCheer, gSwipe;
double gTournamentAllocationsPerFrame = -1;
long gTournamentFrames = 0, gTournamentMatches = 0;
// Whose code allocated during the tournament: the game's frame (Session::step, engine and
// game components) or the built-in player (its decisions and its event listener).
long gGameAllocations = 0, gBotAllocations = 0;
double gSaveAllocations = 0, gSaveUs = 0;
// The frames in which the game allocated: taps, a match's start and end, a first save.
const platform::Engine* gEngine = nullptr;
std::uint64_t gLastGameFrame = ~0ull;
long gGameFrames = 0;

void attribute() {
  static const char* const kPrefixes[] = {"_ZN8headless8Autoplay", "_ZN7session7Session4step"};
  if (counting::innermostOf(kPrefixes, 2) != 1) {
    ++gBotAllocations;
    return;
  }
  ++gGameAllocations;
  if (gEngine && gEngine->frame() != gLastGameFrame)
    gLastGameFrame = gEngine->frame(), ++gGameFrames;
}

// The game, played by the built-in player.
class Game {
 public:
  explicit Game(std::uint64_t seed) : autoplay_(options(seed)) {
    std::string error;
    ok_ = autoplay_.start(error);
    if (!ok_) std::fprintf(stderr, "steady-play bench: %s\n", error.c_str());
  }
  session::Session& session() { return autoplay_.session(); }
  Mode mode() {
    const CentralModeManager* modes = CentralModeManager::Instance(session().engine());
    return modes ? modes->playMode : Mode::Start;
  }
  // Lets the built-in player play until `want` holds; false if the session ends first.
  template <class F>
  bool until(F want) {
    for (int i = 0; ok_ && i < 200000; ++i) {
      if (want()) return true;
      ok_ = autoplay_.step();
    }
    return false;
  }
  const char* failure() const {
    return autoplay_.breach() ? autoplay_.breach()->what.c_str() : "the session ended";
  }

  // One engine frame, timed, its allocations counted.
  double timedFrame(long& allocations) {
    counting::Window w;
    const auto t0 = Clock::now();
    session().step();
    const auto t1 = Clock::now();
    allocations += w.count();
    return std::chrono::duration<double>(t1 - t0).count();
  }

 private:
  static headless::AutoplayOptions options(std::uint64_t seed) {
    headless::AutoplayOptions o;
    o.matches = 1000000;
    o.seed = seed;
    o.skill = 0.8f;            // a good player reaches the shots and the cheers
    o.replayOnBreach = false;  // no file writing
    return o;
  }
  headless::Autoplay autoplay_;
  bool ok_ = false;
};

int activeCopies(const platform::Engine& engine, std::string_view tag) {
  const ObjectPoolManager* pools = ObjectPoolManager::Instance(engine);
  if (!pools) return 0;
  auto it = pools->poolDictionary.find(tag);
  if (it == pools->poolDictionary.end()) return 0;
  int n = 0;
  for (const platform::GameObject* o : it->second.items) n += o->activeInHierarchy();
  return n;
}

int poolSize(const platform::Engine& engine, std::string_view tag) {
  const ObjectPoolManager* pools = ObjectPoolManager::Instance(engine);
  auto it = pools->poolDictionary.find(tag);
  return it == pools->poolDictionary.end() ? 0 : int(it->second.items.size());
}

// Every defender and medal copy in play, down the two lanes the player is not in, from the
// spawn line towards the dive spot, and every flash lit.
void fillThePitch(platform::Engine& engine) {
  ObjectPoolManager* pools = ObjectPoolManager::Instance(engine);
  EnemyManager* enemies = EnemyManager::Instance(engine);
  if (!pools || !enemies || !PlayerManager::Instance(engine)) return;
  const TrackPos player = PlayerManager::Instance(engine)->PlayerPos;
  int lanes[2], n = 0;
  for (int i = 0; i < 3; ++i)
    if (enemies->returnLane(i) != player) lanes[n++] = i;
  const platform::Quat facing = platform::Quat::fromEuler({0, 180, 0});
  const int defenders = poolSize(engine, "enemy");
  for (int i = 0; i < defenders; ++i) {
    const int lane = lanes[i % 2];
    platform::Vec3 at = enemies->SpawnPoints[std::size_t(lane)]->position();
    at.z -= 2.0f * float(i);
    if (platform::GameObject* o = pools->SpawnFromPool("enemy", at, facing))
      if (Enemy* e = o->getComponent<Enemy>()) e->enemyPos = enemies->returnLane(lane);
  }
  int k = 0;
  for (const char* tag : {"gold", "silver", "bronze"})
    for (int i = poolSize(engine, tag); i > 0; --i, ++k) {
      platform::Vec3 at = enemies->SpawnPoints[std::size_t(lanes[k % 2])]->position();
      at.y = 0.7f, at.z -= 1.2f * float(k);
      pools->SpawnFromPool(tag, at, platform::Quat::identity());
    }
  if (FlashManager* flashes = engine.findComponent<FlashManager>())
    for (int i = poolSize(engine, "flash"); i > 0; --i) flashes->spawnFlashLights();
}

void report(benchmark::State& state, const std::vector<double>& times, long allocations,
            Figures& out) {
  if (times.empty()) return;
  double sum = 0;
  for (double t : times) sum += t;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  out.frames = long(times.size());
  out.meanUs = sum * 1e6 / double(times.size());
  out.p99Us = sorted[sorted.size() * 99 / 100] * 1e6;
  out.allocationsPerFrame = double(allocations) / double(times.size());
  state.counters["allocs_per_frame"] = out.allocationsPerFrame;
  state.counters["p99_us"] = out.p99Us;
}

void BM_DribbleBusiest(benchmark::State& state) {
  Game game(3);
  const platform::Engine& engine = game.session().engine();
  std::vector<double> times;
  times.reserve(1 << 16);
  long allocations = 0, defenders = 0, medals = 0, flashes = 0;
  int sinceFill = 1 << 30;
  for (auto _ : state) {
    if (game.mode() != Mode::Run || sinceFill >= 30) {
      // A dribble well under way, with room left before the goal comes into view.
      if (!game.until([&] {
            return game.mode() == Mode::Run && GroundManager::Instance(engine) &&
                   GroundManager::Instance(engine)->goalDistance > 25 &&
                   GroundManager::Instance(engine)->goalDistance < 110;
          })) {
        state.SkipWithError(game.failure());
        return;
      }
      fillThePitch(game.session().engine());
      sinceFill = 0;
    }
    const double t = game.timedFrame(allocations);
    state.SetIterationTime(t);
    times.push_back(t);
    ++sinceFill;
    defenders += activeCopies(engine, "enemy");
    medals += activeCopies(engine, "gold") + activeCopies(engine, "silver") +
              activeCopies(engine, "bronze");
    flashes += activeCopies(engine, "flash");
  }
  report(state, times, allocations, gDribble);
  const double n = double(std::max<std::size_t>(times.size(), 1));
  state.counters["defenders"] = double(defenders) / n;
  state.counters["medals"] = double(medals) / n;
  state.counters["flashes"] = double(flashes) / n;
}
BENCHMARK(BM_DribbleBusiest)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Every frame of one phase, over as many rounds as it takes.
void phase(benchmark::State& state, Mode wanted, Figures& out) {
  Game game(5);
  std::vector<double> times;
  times.reserve(1 << 16);
  long allocations = 0;
  for (auto _ : state) {
    if (game.mode() != wanted && !game.until([&] { return game.mode() == wanted; })) {
      state.SkipWithError(game.failure());
      return;
    }
    const double t = game.timedFrame(allocations);
    state.SetIterationTime(t);
    times.push_back(t);
  }
  report(state, times, allocations, out);
}
void BM_ShotFrame(benchmark::State& state) {
  phase(state, Mode::Goal, gShot);
}
void BM_DefenceFrame(benchmark::State& state) {
  phase(state, Mode::Defend, gDefence);
}
void BM_CheerFrame(benchmark::State& state) {
  phase(state, Mode::Cheer, gCheer);
}
BENCHMARK(BM_ShotFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_DefenceFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_CheerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The swipe handler on its own, in the dribble: each move is classified and routed to a
// lane change. It must not allocate.
void BM_SwipeHandler(benchmark::State& state) {
  Game game(7);
  if (!game.until([&] { return game.mode() == Mode::Run; })) {
    state.SkipWithError(game.failure());
    return;
  }
  TouchInputManager* touch = TouchInputManager::Instance(game.session().engine());
  long allocations = 0, calls = 0;
  {
    counting::Window w;
    for (auto _ : state) {
      const float a = float(calls % 360) * 0.0174533f;
      touch->onDrag({360 + 120 * std::cos(a), 500 + 120 * std::sin(a)}, {360, 500});
      ++calls;
    }
    allocations = w.count();
  }
  gSwipe.frames = calls;
  gSwipe.allocationsPerFrame = double(allocations) / double(std::max(calls, 1L));
  state.counters["allocs_per_call"] = gSwipe.allocationsPerFrame;
}
BENCHMARK(BM_SwipeHandler)->Unit(benchmark::kNanosecond);

// What a medal pickup costs in a game with its progress on disk: one crash-safe save
// (temporary file, fsync, rename, folder fsync) on the main thread, at the end of the frame
// it was picked up in. Measured in the temporary folder (TMPDIR), so the figure is that
// disk's.
void BM_PreferenceSave(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("dragflick-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    platform::FilePreferenceStore store((dir / "prefs.txt").string());
    for (const char* key : {"gold", "silver", "bronze", "PlayerCountry", "Ratings",
                            "TournamentsUnlocked", "FriendlyMatchDifficulty"})
      store.setInt(key, 1);
    store.flush();
    long allocations = 0, saves = 0;
    int gold = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
      counting::Window w;
      store.setInt("gold", ++gold);
      store.flush();
      allocations += w.count();
      ++saves;
    }
    gSaveUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
              double(std::max(saves, 1L));
    gSaveAllocations = double(allocations) / double(std::max(saves, 1L));
    state.counters["allocs_per_save"] = gSaveAllocations;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceSave)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A whole tournament as a player plays it: the built-in player's friendly, then the first
// competition from its knock-out match to the end of the final or the first loss, every
// frame after the first 60 counted (bot and invariant checks included).
void tournamentAllocations() {
  headless::AutoplayOptions o;
  o.matches = 6;
  o.seed = 9;
  o.skill = 0.9f;
  o.replayOnBreach = false;
  headless::Autoplay autoplay(o);
  std::string error;
  if (!autoplay.start(error)) {
    std::fprintf(stderr, "steady-play bench: %s\n", error.c_str());
    return;
  }
  platform::Engine& engine = autoplay.session().engine();
  while (engine.frame() < 60 && autoplay.step()) {
  }
  counting::recordSites = std::getenv("DRAGFLICK_ALLOC_SITES") != nullptr;
  counting::onAllocation = attribute;
  gEngine = &engine;
  long frames = 0, allocations = 0;
  {
    counting::Window w;
    while (autoplay.step()) ++frames;
    allocations = w.count();
  }
  counting::onAllocation = nullptr;
  counting::recordSites = false;
  if (autoplay.breach()) std::fprintf(stderr, "breach: %s\n", autoplay.breach()->what.c_str());
  gTournamentFrames = frames;
  gTournamentMatches = long(autoplay.records().size());
  gTournamentAllocationsPerFrame = frames ? double(allocations) / double(frames) : -1;
  if (std::getenv("DRAGFLICK_ALLOC_SITES")) counting::printSites(stderr);
}

void summary() {
  tournamentAllocations();
  const Figures* phases[] = {&gDribble, &gShot, &gDefence, &gCheer};
  const char* names[] = {"dribble (every pool copy in play)", "shot", "defence", "cheer"};
  double busiest = 0;
  std::printf("\nsteady play, one simulated frame:\n");
  for (int i = 0; i < 4; ++i) {
    const Figures& f = *phases[i];
    std::printf("  %-34s %7.2f us mean, %7.2f us p99, %.3f allocations/frame (%ld frames)\n",
                names[i], f.meanUs, f.p99Us, f.allocationsPerFrame, f.frames);
    busiest = std::max(busiest, f.meanUs);
  }
  std::printf("busiest frame: %.2f us (goal < 30 us)\n", busiest);
  std::printf(
      "heap allocations per frame over an autoplayed tournament: %.4f (goal 0; %ld frames, %ld "
      "matches): %ld in %ld of the game's frames, %ld by the built-in player\n",
      gTournamentAllocationsPerFrame, gTournamentFrames, gTournamentMatches, gGameAllocations,
      gGameFrames, gBotAllocations);
  std::printf("swipe handler: %.3f allocations per call (goal 0; %ld calls)\n",
              gSwipe.allocationsPerFrame, gSwipe.frames);
  std::printf(
      "a medal pickup with progress on disk: one save, %.0f us of wall time, %.1f allocations\n",
      gSaveUs, gSaveAllocations);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  summary();
  return 0;
}
