// The invariants checked after every frame: each breach is found on the frame it happens,
// named plainly, and kept; a healthy session breaches nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backends/headless/Invariants.h"
#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "core/ObjectPoolManager.h"
#include "core/PreferenceKeys.h"
#include "player/Ball.h"
#include "player/PlayerManager.h"
#include "run/EnemyManager.h"
#include "run/GroundManager.h"
#include "session/Session.h"
#include "support/Modes.h"

namespace headless {
namespace {

using Mode = CentralModeManager::PlayMode;

// A seeded, built game with its checker attached. The game is declared first, so the checker built
// from it is destroyed before it.
struct Fixture {
  session::Session game{session::SessionOptions::seeded(7)};
  std::unique_ptr<Invariants> invariants;
  explicit Fixture(InvariantLimits limits = {}) {
    game.build();
    invariants = std::make_unique<Invariants>(game, limits);
    // Two healthy frames before a test breaks anything. The result is dropped here, but a breach
    // this early would be kept and show up in the test's own checks.
    step(2);
  }
  // Steps and checks like a session does; false on the first breach.
  bool step(int frames = 1) {
    // Checks after every single frame and returns at the first breach, so the frames still asked
    // for are not played and the engine stays on the frame of the breach.
    for (int i = 0; i < frames; ++i) {
      game.step();
      if (invariants->check()) return false;
    }
    return true;
  }
  // Stands in for a missing breach with text, so a failed comparison prints something readable and
  // does not dereference null.
  std::string what() const {
    return invariants->breach() ? invariants->breach()->what : std::string("no breach");
  }
};

// One way to break a healthy game. The breakage is applied once, between two frames, and the
// message is matched by its start, so a case may leave out the tail as the pool one does.
struct Case {
  const char* name;
  std::function<void(Fixture&)> breakIt;
  const char* what;  // the start of the message
};

TEST(AutoplayInvariants, EachBreachIsFoundOnTheFrameItHappens) {
  const Case cases[] = {
      {"negative wallet",
       [](Fixture& f) { f.game.engine().prefs().setInt(PreferenceKeys::bronze, -1); },
       "bronze medals went negative (-1)"},
      {"pool shrinks",
       [](Fixture& f) {
         ObjectPoolManager::Instance(f.game.engine())
             ->poolDictionary.find("enemy")
             ->second.items.pop_back();
       },
       "pool 'enemy' holds"},
      {"second countdown",
       [](Fixture& f) {
         // Scheduling the same name twice leaves two entries and does not replace the first. The
         // breach is due on the next frame, so it has to come from counting the schedules, not
         // from the countdown having run.
         GroundManager* g = GroundManager::Instance(f.game.engine());
         g->invokeRepeating("upDateGoalDistance", 5, 1, &GroundManager::upDateGoalDistance);
         g->invokeRepeating("upDateGoalDistance", 5, 1, &GroundManager::upDateGoalDistance);
       },
       "2 goal-distance countdowns are scheduled"},
      {"second spawn beat",
       [](Fixture& f) {
         EnemyManager* m = EnemyManager::Instance(f.game.engine());
         m->invokeRepeating("SpawnEnemy", 5, 1, &EnemyManager::SpawnEnemy);
         m->invokeRepeating("SpawnEnemy", 5, 1, &EnemyManager::SpawnEnemy);
       },
       "2 defender spawn beats are scheduled"},
      {"undeclared mode",
       [](Fixture& f) {
         // The cast puts a number into the field that no declared mode has, which ordinary
         // assignments of the enum's names could not do.
         CentralModeManager::Instance(f.game.engine())->playMode = static_cast<Mode>(12);
       },
       "the play mode is 12, not a declared PlayMode"},
      {"ball counter",
       [](Fixture& f) { PlayerManager::Instance(f.game.engine())->ball->count = std::nanf(""); },
       "the ball's flight counter is not finite"},
      {"stalled cheer",
       [](Fixture& f) {
         setUpMode(*CentralModeManager::Instance(f.game.engine()), Mode::Cheer);
         // Without this pending call nothing ends the cheer on time, so the mode outlasts its
         // limit.
         CrowdManager::Instance(f.game.engine())->cancelInvoke("endCheering");
       },
       "the goal cheer (Cheer) did not end within 6 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.breakIt(f);
    // Taken after the breakage and before the next step, so an immediate breach carries before +
    // 1. The loop below gives up after 600 frames, 10 s at 60 frames a second, which leaves room
    // for the stall at about 360.
    const std::uint64_t before = f.game.engine().frame();
    // Stalls take their own time to show; everything else shows on the next frame.
    while (f.step() && f.game.engine().frame() < before + 600) {
    }
    ASSERT_NE(f.invariants->breach(), nullptr);
    EXPECT_EQ(f.what().rfind(c.what, 0), 0u) << f.what();
    if (std::string(c.name) != "stalled cheer")
      EXPECT_EQ(f.invariants->breach()->frame, before + 1);
    else  // 5 s of cheer plus 1 s of slack, give or take a frame
      EXPECT_NEAR(double(f.invariants->breach()->frame - before), 6 * 60, 2);
  }
}

TEST(AutoplayInvariants, TheFirstBreachIsKept) {
  Fixture f;
  f.game.engine().prefs().setInt(PreferenceKeys::gold, -2);
  EXPECT_FALSE(f.step());
  // Gold is put right and a different rule is broken. If the checker looked afresh, it would now
  // report the ball; it must still return the gold breach.
  f.game.engine().prefs().setInt(PreferenceKeys::gold, 4);
  PlayerManager::Instance(f.game.engine())->ball->count = INFINITY;
  f.game.step();
  ASSERT_NE(f.invariants->check(), nullptr);
  EXPECT_EQ(f.what(), "gold medals went negative (-2)");
}

TEST(AutoplayInvariants, AQuietMenuIsNoStallUnlessFramesAreLimited) {
  Fixture patient;
  // 3000 frames are 50 s of game time in the menu, passed with the default limits.
  EXPECT_TRUE(patient.step(3000));  // a person may look at the menu as long as they like

  InvariantLimits limits;
  limits.framesWithoutModeChange = 600;
  Fixture bot(limits);
  // 700 frames run well past the limit of 600, so the step has to end early with a breach.
  EXPECT_FALSE(bot.step(700));
  EXPECT_EQ(bot.what(), "the game stayed in Start for more than 600 frames");
}

TEST(AutoplayInvariants, AMedalCountBelowZeroFromAnEarlierSessionIsNoBreach) {
  session::Session game{session::SessionOptions::seeded(7)};
  // Written before build(), unlike the breakages made through Fixture, which hit a running game.
  // The count has to read 0 in the end without the checker objecting on the way.
  game.engine().prefs().setInt(PreferenceKeys::gold, -1);  // as an altered file holds it
  game.build();
  Invariants invariants(game);
  for (int frame = 0; frame < 3; ++frame) {
    game.step();
    ASSERT_EQ(invariants.check(), nullptr) << invariants.breach()->what;
  }
  EXPECT_EQ(game.engine().prefs().getInt(PreferenceKeys::gold), 0);
}

// A file store whose writes land as garbage: the store believes the save worked.
class GarblingIo : public platform::FileMedium {
 public:
  long write(int fd, const char* /*data*/, std::size_t size) override {
    const std::string junk(size, '\x01');
    // Writes as many bytes as asked and passes on the real result, so the length and return value
    // look like success while the content is all \x01.
    return FileMedium::write(fd, junk.data(), junk.size());
  }
};

TEST(AutoplayInvariants, ThePreferenceFileMustParseAfterEveryWrite) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("dragflick_invariants_" + std::to_string(::getpid()) + ".prefs"))
                               .string();
  std::remove(path.c_str());
  {
    Fixture f;
    f.game.engine().setPreferences(std::make_unique<platform::FilePreferenceStore>(path));
    // The store was swapped after the fixture made its own checker, so a second one is built that
    // starts with the file store. The frames below go through game.step() to leave the fixture's
    // checker out of it.
    Invariants fresh(f.game);
    f.game.step();
    EXPECT_EQ(fresh.check(), nullptr);
    f.game.engine().prefs().setInt(PreferenceKeys::gold, 3);  // a good write
    f.game.step();
    EXPECT_EQ(fresh.check(), nullptr);
  }
  std::remove(path.c_str());
  {
    // Declared before the fixture so that it outlives the game and the store writing through it.
    // The enclosing block also ends the store before the file is removed.
    GarblingIo io;
    Fixture f;
    f.game.engine().setPreferences(
        std::make_unique<platform::FilePreferenceStore>(path, nullptr, nullptr, io));
    Invariants fresh(f.game);
    f.game.step();
    // Nothing has been written by the test yet, so this passes; it shows that the later breach
    // comes from the garbled save and not from the unusual medium.
    EXPECT_EQ(fresh.check(), nullptr);
    f.game.engine().prefs().setInt(PreferenceKeys::gold, 3);
    f.game.step();
    ASSERT_NE(fresh.check(), nullptr);
    EXPECT_EQ(fresh.breach()->what, "the preference file " + path + " no longer parses");
  }
  std::remove(path.c_str());
  std::remove((path + ".lock").c_str());
}

}  // namespace
}  // namespace headless
