// What the player sees in both shooting phases, through the camera that draws them: the
// ball stays on screen and clear of the shot clock from the strike to the goal line, the
// shooter is clear of the clock, the user's keeper never hides the ball, the aiming marks
// show and light up, and the user's dive sounds and moves the keeper at once.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "goalkeeping/AimMarks.h"
#include "player/PlayerFixture.h"

namespace playertest {
namespace {

using platform::Rect;
using platform::Vec2;
using platform::Vec3;

// The reference screen, a tall phone and a wide window, as UI screens.
const Vec2 kScreens[3] = {{720, 1280}, {720, 1560}, {960, 1280}};

class Framing : public PlayScreenTest {
 protected:
  Vec2 screenSize{platform::kReferenceWidth, platform::kReferenceHeight};
  void useScreen(Vec2 size) {
    screenSize = size;
    engine.ui().setScreen(size);
  }
  // The camera the renderer draws with: the active one of highest priority.
  const platform::Camera& liveCamera() {
    const platform::Camera* best = nullptr;
    for (auto& o : engine.objects())
      if (auto* c = o->getComponent<platform::Camera>())
        if (c->enabled && o->activeInHierarchy() && (!best || c->priority > best->priority))
          best = c;
    EXPECT_NE(best, nullptr);
    return *best;
  }
  Vec3 onScreen(Vec3 world) { return liveCamera().screenPoint(world, screenSize); }
  // Every picture and caption of the shot clock, where it is on screen.
  std::vector<Rect> clockRects() {
    std::vector<Rect> rects;
    collectRects(screen.panel("shotClock"), rects);
    return rects;
  }
  static void collectRects(const platform::GameObject* o, std::vector<Rect>& out) {
    if (!o || !o->activeInHierarchy()) return;
    if (auto* w = o->getComponent<platform::Widget>())
      if (o->getComponent<platform::Image>() || o->getComponent<platform::Label>())
        out.push_back(w->screenRect());
    for (int i = 0; i < o->childCount(); ++i) collectRects(o->child(i), out);
  }
  // Inside the screen by a margin, in front of the camera and under no part of the clock.
  ::testing::AssertionResult inClearView(Vec3 world, const std::vector<Rect>& clock) {
    const Vec3 p = onScreen(world);
    constexpr float kMargin = 20;
    if (p.z <= 0) return ::testing::AssertionFailure() << "behind the camera";
    if (p.x < kMargin || p.x > screenSize.x - kMargin || p.y < kMargin ||
        p.y > screenSize.y - kMargin)
      return ::testing::AssertionFailure() << "off screen at " << p.x << "," << p.y;
    for (const Rect& r : clock)
      if (r.contains({p.x, p.y}))
        return ::testing::AssertionFailure() << "under the clock at " << p.x << "," << p.y;
    return ::testing::AssertionSuccess();
  }
  Vec3 ballAt() { return ball().gameObject()->position(); }
  platform::GameObject& keeperFigure() {
    return *goal().animator->gameObject()->findChild("KeeperFigure");
  }
};

// The opponent's shot at each of the six points, frame by frame from the strike until it
// reaches the goal line or is stopped: the ball is always in view, never under the clock,
// and the keeper in front of the camera is drawn see-through.
class DefenceFraming : public Framing,
                       public ::testing::WithParamInterface<std::tuple<const char*, Vec2>> {};

TEST_P(DefenceFraming, BallInViewFromTheStrikeToTheLine) {
  useScreen(std::get<1>(GetParam()));
  runToDefend();
  ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
  // The strike, re-aimed at this point.
  ball().Target(goal().gameObject()->findChild(std::get<0>(GetParam()))->position());
  ball().shootNow(0.08f);
  const std::vector<Rect> clock = clockRects();
  ASSERT_FALSE(clock.empty());
  EXPECT_TRUE(inClearView(pm().player->gameObject()->position() + Vec3{0, 1.8f, 0}, clock))
      << "the shooter's head";
  int frames = 0;
  const float lineZ = goal().gameObject()->position().z;
  while (mode() == Mode::Defend && !ball().Target().isZero() && ballAt().z < lineZ &&
         frames < 600) {
    ASSERT_TRUE(inClearView(ballAt(), clock)) << "frame " << frames;
    engine.step();
    ++frames;
  }
  EXPECT_GT(frames, 30);
  // The keeper stands between the camera and the ball: it lets the ball show through.
  auto keeperMeshes = [&] {
    std::vector<const platform::MeshRenderer*> meshes;
    for (int i = 0; i < keeperFigure().childCount(); ++i)
      if (auto* m = keeperFigure().child(i)->getComponent<platform::MeshRenderer>())
        meshes.push_back(m);
    return meshes;
  };
  for (const auto* m : keeperMeshes()) {
    EXPECT_EQ(m->material.blend, platform::BlendMode::Alpha);
    EXPECT_LT(m->material.color.a, 0.75f);
  }
  // Once the user no longer keeps goal, the keeper is solid again.
  ASSERT_TRUE(runUntil([&] { return mode() != Mode::Defend; }, 3));
  for (const auto* m : keeperMeshes()) EXPECT_EQ(m->material.blend, platform::BlendMode::Opaque);
}

INSTANTIATE_TEST_SUITE_P(SixPointsThreeScreens, DefenceFraming,
                         ::testing::Combine(::testing::Values("leftTop", "rightTop", "leftBottom",
                                                              "rightBottom", "bottom", "up"),
                                            ::testing::ValuesIn(kScreens)));

// The player's shot in each of the six directions: the shooter and the ball on its spot
// are clear of the clock, the ball is not behind the shooter, the marks show and the
// aimed one lights, and the ball stays in view until it reaches the goal.
class ShotFraming : public Framing, public ::testing::WithParamInterface<std::tuple<Dir, Vec2>> {};

TEST_P(ShotFraming, ShooterBallAndMarksInView) {
  const Dir d = std::get<0>(GetParam());
  useScreen(std::get<1>(GetParam()));
  {
    setLevel(Level::VERYEASY);
    runToGoal();
    ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
    const std::vector<Rect> clock = clockRects();
    const platform::GameObject* shooter = pm().player->gameObject();
    EXPECT_TRUE(inClearView(shooter->position() + Vec3{0, 1.8f, 0}, clock)) << "head";
    EXPECT_TRUE(inClearView(shooter->position(), clock)) << "feet";
    ASSERT_TRUE(inClearView(ballAt(), clock)) << "the ball on its spot";
    // Beside the shooter's body (0.5 wide), not behind it.
    const Vec3 body = shooter->findChild("Body")->position();
    const float halfWidth = onScreen(body + Vec3{0.25f, 0, 0}).x - onScreen(body).x;
    EXPECT_GT(std::fabs(onScreen(ballAt()).x - onScreen(body).x), std::fabs(halfWidth));

    auto* marks = goal().gameObject()->getComponent<AimMarks>();
    ASSERT_NE(marks, nullptr);
    for (auto* m : marks->marks) EXPECT_TRUE(m->visible);
    swipe(d);
    const Vec3 aimed = ball().Target();
    int lit = 0;
    for (int i = 0; i < 6; ++i) {
      engine.step();  // the marks follow on their next frame
      if (marks->marks[i]->visible && marks->marks[i]->material.color == marks->lit) ++lit;
    }
    EXPECT_EQ(lit, 1);
    for (int frames = 0; mode() == Mode::Goal && !ball().Target().isZero() && frames < 300;
         ++frames) {
      ASSERT_TRUE(inClearView(ballAt(), clock)) << "frame " << frames;
      engine.step();
    }
    EXPECT_FALSE(aimed.isZero());
  }
}

INSTANTIATE_TEST_SUITE_P(SixDirectionsThreeScreens, ShotFraming,
                         ::testing::Combine(::testing::Values(Dir::Left, Dir::Right, Dir::Top,
                                                              Dir::Bottom, Dir::LeftTop,
                                                              Dir::RightTop),
                                            ::testing::ValuesIn(kScreens)));

// The user's dive, low in the centre too: the swipe ends the clock, the keeper sounds and
// moves off its stance within a few frames.
class DiveFraming : public Framing, public ::testing::WithParamInterface<Dir> {};

TEST_P(DiveFraming, UsersDiveSoundsAndMovesTheKeeperAtOnce) {
  const Dir d = GetParam();
  {
    runToDefend();
    ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
    auto limbs = [&] {
      std::vector<Vec3> at;
      for (int i = 0; i < keeperFigure().childCount(); ++i)
        at.push_back(keeperFigure().child(i)->position());
      return at;
    };
    const std::vector<Vec3> before = limbs();
    const int sounds = rec.count("sound", "diveSounds1");
    swipe(d);
    frames(6);  // a tenth of a second
    EXPECT_EQ(rec.count("sound", "diveSounds1"), sounds + 1);
    const std::vector<Vec3> after = limbs();
    float moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
      moved = std::max(moved, (after[i] - before[i]).length());
    EXPECT_GT(moved, 0.15f) << "the farthest any part of the keeper moved";
  }
}

INSTANTIATE_TEST_SUITE_P(LowCentreAndOthers, DiveFraming,
                         ::testing::Values(Dir::Bottom, Dir::Left, Dir::Top));

}  // namespace
}  // namespace playertest
