#include "run/MovingObject.h"

#include <gtest/gtest.h>

namespace {

// One moving object alone on a screen.
class Motion : public ::testing::Test {
 protected:
  platform::Engine engine{3};
  platform::GameObject* obj = nullptr;
  MovingObject* m = nullptr;

  void SetUp() override {
    engine.beginBuild();
    obj = engine.createObject("Mover");
    obj->localPosition = {1, 0, 40};
    obj->localScale = {0.5f, 0.5f, 0.5f};
    m = obj->addComponent<MovingObject>();
    m->topSpeed = -0.1f;
    m->scaleSpeed = 0.01f;
    engine.endBuild();
  }
};

TEST_F(Motion, CreationTakesStartSpeedAndScale) {
  EXPECT_FLOAT_EQ(m->localSpeed, -0.04f);
  EXPECT_FLOAT_EQ(m->startScale.x, 0.5f);
}

// Frozen game time: nothing moves or grows, but the speed keeps stepping per frame and is at
// (or one step past) the top speed when play resumes.
TEST_F(Motion, FrozenClockStillStepsTheSpeed) {
  engine.clock().setTimeScale(0);
  for (int i = 0; i < 40; ++i) engine.step();
  EXPECT_FLOAT_EQ(obj->localPosition.z, 40.0f);
  EXPECT_FLOAT_EQ(obj->localScale.x, 0.5f);
  EXPECT_LE(m->localSpeed, m->topSpeed);
  EXPECT_GT(m->localSpeed, m->topSpeed - m->speedIncement);
}

// Each frame: speed step first, then position by speed x dt x 50, then growth; growth is not
// clamped and stops for good once the scale passes 1.
TEST_F(Motion, StepMovesAndGrows) {
  engine.step();
  const float dt = engine.clock().deltaTime();
  EXPECT_FLOAT_EQ(m->localSpeed, -0.044f);
  EXPECT_NEAR(obj->localPosition.z, 40.0f - 0.044f * dt * 50, 1e-5f);
  EXPECT_NEAR(obj->localScale.x, 0.5f + 0.01f * dt * 50, 1e-6f);
  EXPECT_FLOAT_EQ(obj->localScale.y, obj->localScale.x);

  for (int i = 0; i < 120; ++i) engine.step();
  const float grown = obj->localScale.x;
  EXPECT_GT(grown, 1.0f);
  EXPECT_LT(grown, 1.0f + 0.01f * dt * 50 + 1e-6f);
  engine.step();
  EXPECT_EQ(obj->localScale.x, grown);
}

// A slide halves the speed, which then builds up again to the top speed.
TEST_F(Motion, HalvedSpeedRecovers) {
  for (int i = 0; i < 30; ++i) engine.step();
  const float top = m->localSpeed;
  m->slowToHalf();
  EXPECT_FLOAT_EQ(m->localSpeed, top * 0.5f);
  for (int i = 0; i < 20; ++i) engine.step();
  EXPECT_LE(m->localSpeed, m->topSpeed);
}

// A reset brings back the start scale and speed and ends any sideways drift.
TEST_F(Motion, ResetValuesRestoresTheStart) {
  m->Xspeed = MovingObject::MoveXSpeed;
  for (int i = 0; i < 60; ++i) engine.step();
  EXPECT_GT(obj->localPosition.x, 1.5f);
  m->resetValues();
  EXPECT_FLOAT_EQ(obj->localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(m->localSpeed, -0.04f);
  EXPECT_EQ(m->Xspeed, 0.0f);
}

TEST_F(Motion, DisabledMotionStandsStill) {
  m->enabled = false;
  for (int i = 0; i < 10; ++i) engine.step();
  EXPECT_FLOAT_EQ(obj->localPosition.z, 40.0f);
  EXPECT_FLOAT_EQ(m->localSpeed, -0.04f);
}

// What predicts the approach (the goal's stop point, the bot reading the defenders) steps
// Approach from the object's state; the object itself must move exactly so, under a moved
// parent, drifting sideways, at any time scale, and while frozen.
TEST(Approach, PredictionIsTheMotion) {
  struct Case {
    float drift, timeScale;
  };
  for (const Case c :
       {Case{0, 1}, Case{MovingObject::MoveXSpeed, 1}, Case{-0.02f, 0.5f}, Case{0, 0}}) {
    platform::Engine engine{3};
    engine.beginBuild();
    platform::GameObject* ground = engine.createObject("Ground");
    ground->localPosition = {0.5f, 0, 3};
    platform::GameObject* obj = engine.createObject("Mover", ground);
    obj->localPosition = {1, 0, 40};
    auto* m = obj->addComponent<MovingObject>();
    engine.endBuild();
    m->Xspeed = c.drift;
    engine.clock().setTimeScale(c.timeScale);
    engine.step();  // the clock's step is known from the first frame on

    Approach predicted = m->approach();
    for (int frame = 0; frame < 120; ++frame) {
      predicted = m->next(predicted, engine.clock().deltaTime());
      engine.step();
      ASSERT_FLOAT_EQ(m->localSpeed, predicted.speed) << frame;
      ASSERT_NEAR(obj->position().z, predicted.position.z, 1e-4f) << frame;
      ASSERT_NEAR(obj->position().x, predicted.position.x, 1e-4f) << frame;
    }
    EXPECT_LE(m->localSpeed, m->topSpeed);
  }
}

}  // namespace
