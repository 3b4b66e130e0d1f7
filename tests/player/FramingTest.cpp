// What the player sees in the run and both shooting phases, through the camera that draws
// them: the player a quarter of the screen high in every lane, the goal mouth large; the
// ball stays on screen and clear of the shot clock from the strike to the goal line, the
// shooter is clear of the clock, the user's keeper never hides the ball, the aiming marks
// show and light up, and the user's dive sounds and moves the keeper at once.
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "goalkeeping/AimMarks.h"
#include "player/PlayerFixture.h"
#include "support/Modes.h"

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

// Keeping goal on a 390x844 phone: when half the user's clock has run, the creeping ball
// for neighbouring aims (side by side in a row, or one above the other) is far enough apart
// on screen to tell left, centre and right, high and low, in time to swipe.
TEST_F(Framing, KeepersViewTellsNeighbouringAimsApartOnAPhone) {
  constexpr float kCssWidth = 390, kCssHeight = 844;
  constexpr float kCssPerUnit = kCssWidth / platform::kReferenceWidth;
  useScreen({platform::kReferenceWidth, platform::kReferenceWidth * kCssHeight / kCssWidth});
  for (Level level : {Level::VERYEASY, Level::HARD}) {
    setLevel(level);
    runToDefend();
    ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
    const Vec3 start = ballAt();
    const float progress = ball().ballSpeed * ball().speedFactor;  // per second of creep
    const float half = pm().player->getTileLapse() / 2;
    frames(int(std::lround(half * 60)));
    ASSERT_TRUE(clockRunning());
    // The six points as they lie on the goal mouth: top row, then bottom row.
    const char* grid[2][3] = {{"leftTop", "up", "rightTop"},
                              {"leftBottom", "bottom", "rightBottom"}};
    Vec2 at[2][3];
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        const Vec3 aim = goal().gameObject()->findChild(grid[r][c])->position();
        const Vec3 p = onScreen(start + (aim - start) * std::min(1.0f, progress * half));
        at[r][c] = {p.x, p.y};
      }
    float closest = 1e9f;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        if (c < 2) closest = std::min(closest, (at[r][c + 1] - at[r][c]).length());
        if (r < 1) closest = std::min(closest, (at[r + 1][c] - at[r][c]).length());
      }
    const float css = closest * kCssPerUnit;
    std::printf("keeper's view, %s, half the clock (%.2f s): neighbouring aims %.1f CSS px apart\n",
                level == Level::HARD ? "HARD" : "VERYEASY", double(half), double(css));
    EXPECT_GE(css, 12.0f);
    // Back to the menu for the next level's match.
    setUpMode(modes(), Mode::Start);
  }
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
      if (marks->litMarks[i]->visible) {
        ++lit;
        // A diamond where the others are dots: told apart by shape, not colour alone.
        EXPECT_FALSE(marks->marks[i]->visible);
        EXPECT_EQ(marks->litMarks[i]->mesh, platform::MeshKind::Box);
        EXPECT_EQ(marks->marks[i]->mesh, platform::MeshKind::Cylinder);
        // Lit, it reads over whatever is behind it (the top one lies on the keeper's yellow
        // helmet): a dark rim, wider than the mark, under it.
        const platform::MeshRenderer* rim = marks->litRims[i];
        ASSERT_NE(rim, nullptr);
        EXPECT_TRUE(rim->visible);
        auto luma = [](platform::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
        EXPECT_GT(luma(marks->lit) - luma(rim->material.color), 0.5f);
        EXPECT_GT(rim->gameObject()->localScale.x, marks->litMarks[i]->gameObject()->localScale.x);
      }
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

// The run seen from close behind: in every lane, on a phone as on the reference screen and a
// wide window, the player stands whole in view (every drawn part of the figure, its stick
// and the ball inside the screen), about a quarter of the screen's height, feet low (no
// empty grass below), and the other lanes' defenders still show where they come down the
// pitch.
class RunFraming : public Framing, public ::testing::WithParamInterface<Vec2> {
 protected:
  // The screen box of every drawn mesh under `o` through `cam`: the corners of its unit cube.
  void outline(const platform::Camera& cam, const platform::GameObject* o, Vec2& low, Vec2& high) {
    if (!o || !o->activeInHierarchy()) return;
    if (auto* m = o->getComponent<platform::MeshRenderer>(); m && m->drawn())
      for (int c = 0; c < 8; ++c) {
        const Vec3 corner{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f};
        const Vec3 p = cam.screenPoint(o->transformPoint(corner), screenSize);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
      }
    for (int i = 0; i < o->childCount(); ++i) outline(cam, o->child(i), low, high);
  }
};

TEST_P(RunFraming, ThePlayerStandsWholeInViewInEveryLane) {
  useScreen(GetParam());
  for (auto& o : engine.objects())
    if (auto* c = o->getComponent<PlayerCollision>()) c->clsnEnabled = false;
  setUpMode(modes(), Mode::Run);
  const char* lanes[3] = {"left", "centre", "right"};
  int lane = 1;
  constexpr float kMargin = 16;
  auto whole = [&] {
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    const platform::Camera& cam = liveCamera();
    outline(cam, pm().player->gameObject(), low, high);
    outline(cam, ball().gameObject(), low, high);
    return low.x > kMargin && high.x < screenSize.x - kMargin && low.y > kMargin;
  };
  for (Dir d : {Dir::Left, Dir::Right, Dir::Right, Dir::Left}) {
    swipe(d);
    lane += d == Dir::Left ? -1 : 1;
    const std::string where = std::string(lanes[lane]) + " lane";
    // Whole through the move and while the view eases after it, then settled.
    for (int f = 0; f < 120; ++f) {
      engine.step();
      ASSERT_TRUE(whole()) << where << ", frame " << f << " of the move";
    }
    const Vec3 feet = pm().player->gameObject()->position();
    const Vec3 head = onScreen(feet + Vec3{0, 1.8f, 0}), foot = onScreen(feet);
    const float share = (head.y - foot.y) / screenSize.y;
    EXPECT_GT(share, 0.2f) << where;
    EXPECT_LT(share, 0.33f) << where;
    EXPECT_LT(foot.y, screenSize.y * 0.3f) << where << ": the feet low on the screen";
    EXPECT_GT(foot.y, screenSize.y * 0.08f) << where << ": clear of the bottom edge";
    // Where the defenders come down the outer lanes, 30 m ahead.
    for (float x : {-1.8f, 1.8f}) {
      const Vec3 far = onScreen({x, 1, 30});
      EXPECT_GT(far.x, 0) << where << ", " << x;
      EXPECT_LT(far.x, screenSize.x) << where << ", " << x;
    }
  }
}

// A 390x844 phone, the reference screen and a wide window.
INSTANTIATE_TEST_SUITE_P(PhoneAndOthers, RunFraming,
                         ::testing::Values(Vec2{720, 720 * 844 / 390.0f}, Vec2{720, 1280},
                                           Vec2{960, 1280}));

// The shot's view frames the goal large: post to post about 70% of the screen's width.
TEST_F(Framing, TheShotFramesTheGoalMouthLarge) {
  runToGoal();
  ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
  runFor(0.5f);
  const Vec3 goalAt = goal().gameObject()->position();
  const float width =
      onScreen(goalAt + Vec3{1.83f, 0, 0}).x - onScreen(goalAt + Vec3{-1.83f, 0, 0}).x;
  EXPECT_GT(width / screenSize.x, 0.62f);
  EXPECT_LT(width / screenSize.x, 0.8f);
}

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
    const int sounds = recorder.count("sound", "diveSounds1");
    swipe(d);
    frames(6);  // a tenth of a second
    EXPECT_EQ(recorder.count("sound", "diveSounds1"), sounds + 1);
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
