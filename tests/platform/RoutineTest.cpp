/*
 * Runs step functions as routines on an engine advanced frame by frame. startRoutine executes the
 * first step at once, and the Wait it returns decides when the next one comes or whether the
 * routine ends. The tests count steps to pin down timing, stopping by handle, name, owner or
 * deactivation, and the lifetime of captured state. Refusals show up as an invalid handle plus one
 * log event.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace platform;

namespace {

struct Owner : Behaviour<Owner> {
  std::vector<std::string> steps;
  RoutineHandle handle;
  void startFromTimer() {
    // The counter lives inside the mutable lambda, so it survives between steps. Step 0 records t0
    // and waits a frame; step 1 records t1 and finishes.
    handle = startRoutine(this, "fromTimer", [this, n = 0]() mutable -> Wait {
      steps.push_back("t" + std::to_string(n));
      return n++ < 1 ? Wait::nextFrame() : Wait::done();
    });
  }
};

struct RoutineTest : testing::Test {
  Engine e;
  testing_support::EventLog log;
  GameObject* obj = e.createObject("o");
  Owner* owner = obj->addComponent<Owner>();
  RoutineTest() { e.subscribe(&log); }
  // The counter is captured by reference, so it must live as long as steps can run.
  RoutineHandle counter(int& n, Wait wait) {
    return startRoutine(owner, "count", [&n, wait]() -> Wait {
      ++n;
      return wait;
    });
  }
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesEvenWhenFrozen) {
  int n = 0;
  RoutineHandle h = counter(n, Wait::nextFrame());
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(e.routines().isRunning(h));
  e.clock().setTimeScale(0);
  testing_support::run(e, 3);
  // One step inside the start plus three resumed frames.
  EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, SecondsWaitsFollowGameTime) {
  std::vector<float> at;
  startRoutine(owner, "waits", [this, &at]() -> Wait {
    at.push_back(e.clock().time());
    return at.size() < 3 ? Wait::forSeconds(0.5f) : Wait::done();
  });
  // 15 frames are 0.25 s, half of the first wait. The frozen frames add nothing, so the wait must
  // keep its remaining 0.25 s.
  testing_support::run(e, 15);
  e.clock().setTimeScale(0);
  testing_support::run(e, 100);  // frozen: the wait holds
  EXPECT_EQ(at.size(), 1u);
  e.clock().setTimeScale(1);
  testing_support::run(e, 100);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[1], 0.5f, 1e-4f);
  EXPECT_NEAR(at[2], 1.0f, 1e-4f);
  EXPECT_EQ(e.routines().running(), 0);
}

TEST_F(RoutineTest, StartedDuringTimedCallResumesNextFrameNotTheSame) {
  owner->invoke("startFromTimer", 0.0f, &Owner::startFromTimer);
  e.step();
  EXPECT_EQ(owner->steps, (std::vector<std::string>{"t0"}));
  e.step();
  EXPECT_EQ(owner->steps, (std::vector<std::string>{"t0", "t1"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
  int n = 0, m = 0;
  GameObject* child = e.createObject("child", obj);
  Owner* childOwner = child->addComponent<Owner>();
  counter(n, Wait::nextFrame());
  startRoutine(childOwner, "child", [&m]() -> Wait {
    ++m;
    return Wait::nextFrame();
  });
  e.step();
  obj->setActive(false);  // the parent: the child's routine stops too
  EXPECT_EQ(e.routines().running(), 0);
  obj->setActive(true);
  testing_support::run(e, 5);
  // One step at the start and one in the single active frame. Reactivation revives nothing.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(m, 2);
  // An inactive object cannot start one either.
  obj->setActive(false);
  RoutineHandle refused = counter(n, Wait::nextFrame());
  EXPECT_FALSE(refused.valid());
  EXPECT_EQ(n, 2);
  EXPECT_EQ(log.of("log").size(), 1u);
}

TEST_F(RoutineTest, StaleHandlesAreIgnored) {
  int n = 0, m = 0;
  RoutineHandle old = counter(n, Wait::done());
  EXPECT_FALSE(e.routines().isRunning(old));
  RoutineHandle fresh = counter(m, Wait::nextFrame());  // likely the same slot
  // If the slot was reused, the old handle must not stop its new occupant.
  e.routines().stop(old);
  EXPECT_TRUE(e.routines().isRunning(fresh));
  e.routines().stop(fresh);
  EXPECT_FALSE(e.routines().isRunning(fresh));
  e.routines().stop(RoutineHandle{});
  e.routines().stop(RoutineHandle{9999, 1});
}

TEST_F(RoutineTest, StoppingItselfFromItsOwnStepIsSafe) {
  int n = 0;
  auto token = std::make_shared<int>(0);  // captured state must outlive the step it is in
  RoutineHandle h = startRoutine(owner, "self", [this, &n, token]() -> Wait {
    // The stop arrives while the lambda is executing, and the next statement still uses token.
    // Destruction must therefore wait for the step to return, and the nextFrame it returns must
    // not revive the routine.
    if (++n == 2) e.routines().stop(owner, "self");
    *token += 1;
    return Wait::nextFrame();
  });
  testing_support::run(e, 5);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(*token, 2);
  EXPECT_FALSE(e.routines().isRunning(h));
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, CapturedStateIsDestroyedAndAFullTableRefusesWithAWarning) {
  auto token = std::make_shared<int>(0);
  for (std::size_t i = 0; i < Routines::kCapacity; ++i)
    EXPECT_TRUE(
        startRoutine(owner, "hold", [token]() -> Wait { return Wait::nextFrame(); }).valid());
  // One reference per stored lambda plus the local one.
  EXPECT_EQ(token.use_count(), static_cast<long>(Routines::kCapacity) + 1);
  RoutineHandle extra =
      startRoutine(owner, "extra", [token]() -> Wait { return Wait::nextFrame(); });
  EXPECT_FALSE(extra.valid());
  EXPECT_EQ(log.of("log").size(), 1u);
  e.routines().stopAll(owner);
  // Getting down to 1 also shows that the refused extra routine dropped its copy.
  EXPECT_EQ(token.use_count(), 1) << "stopping destroys the captured state";
}

TEST_F(RoutineTest, ResumeOrderIsStartOrder) {
  std::string order;
  for (char c : std::string("abc"))
    startRoutine(owner, "o", [c, &order]() -> Wait {
      order += c;
      return Wait::nextFrame();
    });
  e.step();
  // The first abc comes from the starts, the second from the step.
  EXPECT_EQ(order, "abcabc");
}
