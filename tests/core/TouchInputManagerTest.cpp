#include "core/TouchInputManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.h"

namespace {
using Dir = TouchInputManager::Direction;
using platform::PointerEvent;
using platform::Vec2;

// The touch surface alone, with the limits the play screen uses.
class Swipes : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  TouchInputManager* touch = nullptr;

  void SetUp() override {
    touch = engine.createObject("TouchSurface")->addComponent<TouchInputManager>();
    touch->dirUpLimit = 0.4f;
    touch->dirTopUpLimit = 0.9f;
  }
  Dir classify(float x, float y) const { return touch->deduceDirection({x, y, 0}); }
  Dir atAngle(float degrees) const {
    const float r = degrees * 3.14159265f / 180.0f;
    return classify(std::cos(r), std::sin(r));
  }
  // A finger on the screen: press, moves one per frame, release.
  void finger(Vec2 from, std::initializer_list<Vec2> moves) {
    engine.ui().queue({PointerEvent::Press, from});
    engine.step();
    for (Vec2 m : moves) {
      engine.ui().queue({PointerEvent::Move, m});
      engine.step();
      seen.push_back(touch->CurrentDir);
    }
    engine.ui().queue({PointerEvent::Release, moves.size() ? *(moves.end() - 1) : from});
    engine.step();
  }
  std::vector<Dir> seen;
};

TEST_F(Swipes, BandEdges) {
  struct Case {
    float x, y;
    Dir expected;
  };
  const Case cases[] = {
      {1, 0, Dir::Right},
      {-1, 0, Dir::Left},
      {0.95f, -0.3f, Dir::Right},
      {-0.95f, -0.3f, Dir::Left},  // exactly -0.3 is level
      {0.95f, -0.3001f, Dir::Bottom},
      {-0.95f, -0.3001f, Dir::Bottom},
      {0, 1, Dir::Top},
      {0, 0, Dir::Right},  // x = 0 is judged on the right side
      {0.9f, 0.4f, Dir::RightTop},
      {-0.9f, 0.4f, Dir::LeftTop},  // limits are inclusive lower bounds
      {0.43f, 0.9f, Dir::Top},
      {-0.43f, 0.8999f, Dir::LeftTop},
      {0, -1, Dir::Bottom},
      {-0.0f, 1, Dir::Top},
  };
  for (const Case& c : cases)
    EXPECT_EQ(classify(c.x, c.y), c.expected)
        << c.x << ", " << c.y << " -> " << toString(c.expected);
}

TEST_F(Swipes, VerticalSwipeFallsToRightTopWhenTopIsOutOfReach) {
  touch->dirTopUpLimit = 1.5f;
  EXPECT_EQ(classify(0, 1), Dir::RightTop);
}

TEST_F(Swipes, CommandSwipesAndNaturalThumbSwipes) {
  struct Case {
    float degrees;
    Dir expected;
  };
  const Case cases[] = {
      // The six `swipe` commands.
      {0, Dir::Right},
      {180, Dir::Left},
      {90, Dir::Top},
      {270, Dir::Bottom},
      {45, Dir::RightTop},
      {135, Dir::LeftTop},
      // A lane flick that rises or dips a little, a leaning upward flick, a loose diagonal.
      {15, Dir::Right},
      {165, Dir::Left},
      {-12, Dir::Right},
      {70, Dir::Top},
      {110, Dir::Top},
      {32, Dir::RightTop},
      {150, Dir::LeftTop},
      {235, Dir::Bottom},
  };
  for (const Case& c : cases) EXPECT_EQ(atAngle(c.degrees), c.expected) << c.degrees << " deg";
}

TEST_F(Swipes, EveryMoveIsMeasuredFromThePressPoint) {
  // A swipe that starts level and curls upwards, then comes back to where it was pressed.
  finger({360, 500}, {{460, 500}, {460, 560}, {470, 900}, {360, 500}});
  EXPECT_EQ(seen, (std::vector<Dir>{Dir::Right, Dir::RightTop, Dir::Top, Dir::Right}));
}

TEST_F(Swipes, EndingADragKeepsTheLastDirection) {
  EXPECT_EQ(touch->CurrentDir, Dir::Left);  // before the first drag
  finger({360, 500}, {{360, 380}});
  EXPECT_EQ(touch->CurrentDir, Dir::Bottom);
  engine.step();
  EXPECT_EQ(touch->CurrentDir, Dir::Bottom);
  // A new drag needs no reset: it is judged from its own press point.
  finger({100, 100}, {{40, 100}});
  EXPECT_EQ(touch->CurrentDir, Dir::Left);
}

TEST(SwipeNames, DeclaredNames) {
  EXPECT_STREQ(toString(Dir::RightTop), "RightTop");
  EXPECT_STREQ(toString(static_cast<Dir>(6)), "");
}

}  // namespace
