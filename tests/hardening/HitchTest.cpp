// A huge frame time cannot make anything pass through a trigger volume. The engine has no
// variable step: each frame advances the game clock by one fixed step times the time scale,
// and contacts are tested every frame. So it holds if (1) the window turns a hitch into a
// bounded number of ordinary steps, (2) the game never runs the clock faster than real time,
// and (3) at that step nothing moves further, relative to anything it can meet, than the two
// together are thin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "backends/headless/Autoplay.h"
#include "backends/interactive/FramePacer.h"

using platform::GameClock;
using platform::TriggerVolume;
using platform::Vec3;

TEST(FramePacer, AHitchBecomesAFewOrdinaryStepsAndTheGameFallsBehind) {
  interactive::FramePacer pacer;
  EXPECT_EQ(pacer.steps(0), 1) << "the first frame is always stepped";
  int steps = 0;
  for (int i = 0; i < 600; ++i) steps += pacer.steps(1.0 / 60);
  EXPECT_NEAR(steps, 600, 1) << "smooth play: one step per frame";

  struct Case {
    double elapsed;
    int most;
  };
  const Case hitches[] = {
      {5.0, 5},                                       // a 5 s stall
      {3600.0, 5},                                    // a laptop woken after an hour
      {std::numeric_limits<double>::infinity(), 5},   // a broken clock
      {std::numeric_limits<double>::quiet_NaN(), 0},  // not a time at all
      {-2.0, 0},                                      // a clock that went back
  };
  for (const Case& c : hitches) {
    const int n = pacer.steps(c.elapsed);
    EXPECT_LE(n, c.most) << c.elapsed;
    EXPECT_GE(n, 0) << c.elapsed;
  }
  // After the hitch the pace is the ordinary one again, with no backlog.
  steps = 0;
  for (int i = 0; i < 60; ++i) steps += pacer.steps(1.0 / 60);
  EXPECT_NEAR(steps, 60, 1);
}

// A goal or a save slows the pace: for a moment fewer whole steps run each second, then
// one a frame again. Asked again while slowing (or just after), nothing piles up; a hitch
// or a hidden page in the middle ends it as real time passes.
TEST(FramePacer, ASlowDownRunsFewerWholeStepsForAMomentAndNeverPilesUp) {
  using P = interactive::FramePacer;
  constexpr double kFrame = 1.0 / 60;
  // Steps in each tenth of a second after a slow-down begins, asked for once or every frame.
  auto tenths = [](bool askEveryFrame, int count) {
    P pacer;
    pacer.steps(kFrame);
    pacer.slowDown();
    std::vector<int> per;
    for (int t = 0; t < count; ++t) {
      int n = 0;
      for (int f = 0; f < 6; ++f) {
        if (askEveryFrame) pacer.slowDown();
        n += pacer.steps(kFrame);
      }
      per.push_back(n);
    }
    return per;
  };
  const std::vector<int> once = tenths(false, 40);
  struct Case {
    int tenth;
    int least, most;
  };
  for (const Case c : {Case{0, 2, 3}, {3, 2, 3}, {6, 3, 5}, {8, 5, 6}, {10, 6, 6}, {39, 6, 6}})
    EXPECT_TRUE(once[c.tenth] >= c.least && once[c.tenth] <= c.most)
        << "tenth " << c.tenth << ": " << once[c.tenth] << " steps";
  int total = 0;
  for (int n : once) total += n;
  const double lost = P::kSlowHold * (1 - P::kSlowRate) + P::kSlowEase * (1 - P::kSlowRate) / 2;
  EXPECT_NEAR(total, (4.0 - lost) * 60, 1.5) << "the pace is the rate, summed";
  EXPECT_EQ(P::rate(0), P::kSlowRate);
  EXPECT_EQ(P::rate(P::kSlowHold + P::kSlowEase), 1);

  // Asked every frame, it still slows down only once in every hold, ease and rest.
  const std::vector<int> always = tenths(true, 40);
  const auto restEnds = std::size_t((P::kSlowHold + P::kSlowEase + P::kSlowRest) * 10);
  int kept = 0;
  for (std::size_t t = 0; t < always.size(); ++t) {
    EXPECT_GE(always[t], 2) << "tenth " << t;
    kept += always[t];
  }
  EXPECT_GE(always[restEnds - 1], 5) << "full pace until the rest after the first has ended";
  EXPECT_LE(always[restEnds + 1], 3) << "then the next";
  EXPECT_GT(kept, 0.75 * 240) << "most of the game still runs";

  // The counter the game raises: a change slows down, the same count again does not.
  P followed;
  followed.steps(kFrame);
  followed.follow(0);
  EXPECT_EQ(followed.steps(0.5), 5) << "no change yet: the usual capped catch-up";
  followed.follow(1);
  followed.follow(1);
  EXPECT_LE(followed.steps(0.1), 3);

  // A long hitch or a hidden page in the middle: real time passed, so the slow-down is over.
  for (double gap : {5.0, 3600.0, std::numeric_limits<double>::infinity()}) {
    P pacer;
    pacer.steps(kFrame);
    pacer.slowDown();
    pacer.steps(0.1);
    EXPECT_LE(pacer.steps(gap), 6) << gap;
    int n = 0;
    for (int f = 0; f < 60; ++f) n += pacer.steps(kFrame);
    EXPECT_NEAR(n, 60, 1) << gap;
  }
}

namespace {

// The thinnest a volume is in any direction, in world units.
float thinness(const TriggerVolume& v) {
  const Vec3 s = v.gameObject()->lossyScale();
  const float ax = std::fabs(s.x), ay = std::fabs(s.y), az = std::fabs(s.z);
  if (v.shape == TriggerVolume::Shape::Sphere)
    return 2 * std::fabs(v.radius) * std::max(ax, std::max(ay, az));
  return 2 * std::min(std::fabs(v.halfExtents.x) * ax,
                      std::min(std::fabs(v.halfExtents.y) * ay, std::fabs(v.halfExtents.z) * az));
}

}  // namespace

// Two shapes can pass through each other between two frames only if, relative to each
// other, they moved further than their widths together; the thinnest widths bound that.
// Placing an object (a spawn, the ball put back at the player's feet) is not motion: it
// shows as a first live frame or a jump of more than kPlacement in one step, six times the
// fastest thing in play.
TEST(Hitch, NothingMovesFarEnoughInOneStepToPassThroughAVolume) {
  constexpr float kPlacement = 2.0f;
  headless::AutoplayOptions o;
  o.matches = 3;
  o.seed = 5;
  o.replayOnBreach = false;
  headless::Autoplay autoplay(o);
  std::string error;
  ASSERT_TRUE(autoplay.start(error)) << error;
  platform::Engine& engine = autoplay.session().engine();

  struct Seen {
    bool live = false;
    Vec3 at;
  };
  std::unordered_map<const TriggerVolume*, Seen> last;
  std::vector<const TriggerVolume*> volumes;
  std::vector<Vec3> moved;  // this step, per volume; NaN for a placement or a first frame
  float fastest = 0, closest = std::numeric_limits<float>::infinity();
  long pairsChecked = 0;
  while (autoplay.step()) {
    ASSERT_LE(engine.clock().deltaTime(), GameClock::kStep) << "the game ran time faster";
    volumes.clear();
    moved.clear();
    for (const auto& object : engine.objects())
      for (platform::Component* c : object->components()) {
        auto* v = dynamic_cast<TriggerVolume*>(c);
        if (!v) continue;
        const bool live = v->isActiveAndEnabled();
        const Vec3 at = object->transformPoint(v->center);
        Seen& s = last[v];
        if (live) {
          const Vec3 d = at - s.at;
          const bool placed = !s.live || d.length() > kPlacement;
          volumes.push_back(v);
          moved.push_back(placed ? Vec3{NAN, NAN, NAN} : d);
          if (!placed) fastest = std::max(fastest, d.length());
        }
        s = {live, at};
      }
    for (std::size_t i = 0; i < volumes.size(); ++i)
      for (std::size_t j = i + 1; j < volumes.size(); ++j) {
        const float relative = (moved[i] - moved[j]).length();
        if (std::isnan(relative)) continue;
        const float room = thinness(*volumes[i]) + thinness(*volumes[j]);
        ++pairsChecked;
        closest = std::min(closest, room - relative);
        ASSERT_LT(relative, room) << volumes[i]->gameObject()->name << " and "
                                  << volumes[j]->gameObject()->name << " after frame "
                                  << engine.frame();
      }
  }
  ASSERT_EQ(autoplay.breach(), nullptr) << autoplay.breach()->what;
  EXPECT_EQ(autoplay.records().size(), 3u);
  EXPECT_GT(pairsChecked, 100000);
  EXPECT_GT(fastest, 0.2f) << "the defenders' top speed was seen";
  RecordProperty("fastest_step", std::to_string(fastest));
  RecordProperty("least_room", std::to_string(closest));
}
