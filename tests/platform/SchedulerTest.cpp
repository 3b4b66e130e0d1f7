/*
 * Schedules named member calls on a component, advances the engine in fixed frames of 1/60 s and
 * compares the recorded names and times. Calls follow game time, so the clock's scale can slow,
 * hold or speed them up. The last test looks at the clock itself: which scale changes are reported
 * and how they reach deltaTime and the two running times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"

using namespace platform;

namespace {

struct Timed : Behaviour<Timed> {
  std::vector<std::string> calls;
  std::vector<float> times;
  void note(const char* what) {
    calls.push_back(what);
    times.push_back(engine().clock().time());
  }
  void a() { note("a"); }
  void b() { note("b"); }
  void c() { note("c"); }
  void tick() { note("tick"); }
  // Cancels its own repeating entry while that entry is being run, so the scheduler must not
  // schedule it again afterwards.
  void selfCancel() {
    note("self");
    cancelInvoke("self");
  }
  void chain() {
    note("chain");
    invoke("a", 0.0f, &Timed::a);  // zero delay: same pass
    invoke("b", 0.5f, &Timed::b);
  }
};

struct SchedulerTest : testing::Test {
  Engine e;
  Timed* t = e.createObject("t")->addComponent<Timed>();
};

}  // namespace

TEST_F(SchedulerTest, RunsEarliestFirstAndTiesInSchedulingOrder) {
  t->invoke("a", 0.5f, &Timed::a);
  t->invoke("b", 0.2f, &Timed::b);
  t->invoke("c", 0.5f, &Timed::c);
  testing_support::run(e, 60);
  EXPECT_EQ(t->calls, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsCallsAndOneResumesThem) {
  t->invoke("a", 1.0f, &Timed::a);
  e.clock().setTimeScale(0);
  testing_support::run(e, 600);
  EXPECT_TRUE(t->calls.empty());
  EXPECT_TRUE(t->isInvoking("a"));
  e.clock().setTimeScale(1);
  // 59 frames are just short of the 1 s delay, and the next step makes it due. The 600 frozen
  // frames count for nothing.
  testing_support::run(e, 59);
  EXPECT_TRUE(t->calls.empty());
  e.step();
  EXPECT_EQ(t->calls.size(), 1u) << "due after exactly 60 frames of game time";
  EXPECT_FALSE(t->isInvoking("a"));
}

TEST_F(SchedulerTest, RepeatingCallsDoNotDrift) {
  const float first = 0.1f, period = 0.33f;
  t->invokeRepeating("tick", first, period, &Timed::tick);
  testing_support::run(e, 60 * 60);  // a minute
  // (60 - 0.1) / 0.33 is about 181.5, so 181 repeats follow the first call, 182 in all.
  ASSERT_EQ(t->calls.size(), static_cast<std::size_t>(std::floor((60 - first) / period)) + 1);
  for (std::size_t n = 0; n < t->times.size(); ++n) {
    // Computed by multiplication in double precision, so rounding does not build up over the
    // minute as repeated addition would let it.
    double due = first + n * static_cast<double>(period);
    // Each call lands in the first frame at or after its due time, never later.
    EXPECT_GE(t->times[n], due - 1e-4) << n;
    EXPECT_LT(t->times[n], due + GameClock::kStep + 1e-4) << n;
  }
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherNamesAndOwners) {
  Timed* other = e.createObject("other")->addComponent<Timed>();
  t->invokeRepeating("tick", 0.1f, 0.1f, &Timed::tick);
  t->invoke("a", 0.3f, &Timed::a);
  other->invokeRepeating("tick", 0.1f, 0.1f, &Timed::tick);
  EXPECT_EQ(e.scheduler().pendingCount(t, "tick"), 1);
  t->cancelInvoke("tick");
  EXPECT_FALSE(t->isInvoking("tick"));
  EXPECT_TRUE(t->isInvoking("a"));
  testing_support::run(e, 60);
  EXPECT_EQ(t->calls, (std::vector<std::string>{"a"}));
  // Due at 0.1, 0.2 and so on up to 1.0 s. The equal name on another owner is untouched by the
  // cancel.
  EXPECT_EQ(other->calls.size(), 10u);
  other->cancelAllInvokes();
  testing_support::run(e, 60);
  EXPECT_EQ(other->calls.size(), 10u);
}

TEST_F(SchedulerTest, RepeatingCallCanCancelItselfAndCallsCanScheduleMore) {
  t->invokeRepeating("self", 0.1f, 0.1f, &Timed::selfCancel);
  t->invoke("chain", 0.1f, &Timed::chain);
  testing_support::run(e, 120);
  // self and chain are both due at 0.1 s and keep their scheduling order. chain adds a for the
  // same pass and b for 0.6 s, and self does not return.
  EXPECT_EQ(t->calls, (std::vector<std::string>{"self", "chain", "a", "b"}));
  EXPECT_FLOAT_EQ(t->times[2], t->times[1]) << "a zero delay runs in the same pass";
  EXPECT_EQ(e.scheduler().size(), 0) << "finished entries are dropped";
}

TEST_F(SchedulerTest, OddDelaysAndPeriodsAreTamed) {
  t->invoke("a", -5.0f, &Timed::a);                      // negative: now
  t->invoke("b", std::nanf(""), &Timed::b);              // NaN: now
  // Without a minimum period, a call due again at the same instant would never let the pass end.
  t->invokeRepeating("tick", 0.0f, 0.0f, &Timed::tick);  // zero period: a frame's step
  testing_support::run(e, 10);
  EXPECT_EQ(std::count(t->calls.begin(), t->calls.end(), "a"), 1);
  EXPECT_EQ(std::count(t->calls.begin(), t->calls.end(), "b"), 1);
  // Due at 0, 1/60, 2/60 ...: by frame 10 (time 10/60) that is 11 calls, never a spin.
  EXPECT_EQ(std::count(t->calls.begin(), t->calls.end(), "tick"), 11);
}

TEST_F(SchedulerTest, TimedCallsOfDisabledOrInactiveComponentsStillRun) {
  t->invoke("a", 0.1f, &Timed::a);
  t->enabled = false;
  t->gameObject()->setActive(false);
  // 10 frames go past the 0.1 s delay, which takes 6. Unlike routines, timed calls are not tied to
  // the object being active.
  testing_support::run(e, 10);
  EXPECT_EQ(t->calls.size(), 1u);
}

// The game clock ---------------------------------------------------------------------

TEST(GameClockTest, ScaleClampsReportsChangesAndFreezesDeltaTime) {
  Engine e;
  testing_support::EventLog log;
  e.subscribe(&log);
  struct Dt : Behaviour<Dt> {
    std::vector<float> dts;
    void update() override { dts.push_back(engine().clock().deltaTime()); }
  };
  auto* dt = e.createObject("o")->addComponent<Dt>();
  e.step();
  e.clock().setTimeScale(0);
  e.clock().setTimeScale(0);  // unchanged: no event
  e.step();
  // -3 clamps to 0, which is already set, so it causes no event. NaN and infinity leave the scale
  // alone, also without one.
  e.clock().setTimeScale(-3);
  e.clock().setTimeScale(std::nanf(""));
  e.clock().setTimeScale(INFINITY);
  e.clock().setTimeScale(2);
  e.step();
  e.clock().setTimeScale(1e9f);
  EXPECT_EQ(e.clock().timeScale(), GameClock::kMaxTimeScale);
  // The 100 comes from the request for 1e9, so the event carries the clamped value.
  EXPECT_EQ(log.of("timescale"), (std::vector<std::string>{"value=0", "value=2", "value=100"}));
  ASSERT_EQ(dt->dts.size(), 3u);
  EXPECT_FLOAT_EQ(dt->dts[0], GameClock::kStep);
  EXPECT_EQ(dt->dts[1], 0.0f) << "each-frame callbacks still run, with dt 0";
  EXPECT_FLOAT_EQ(dt->dts[2], 2 * GameClock::kStep);
  // Scaled time adds 1, 0 and 2 steps; unscaled time adds 1 three times. Both happen to reach 3
  // steps.
  EXPECT_FLOAT_EQ(e.clock().time(), 3 * GameClock::kStep);
  EXPECT_FLOAT_EQ(e.clock().unscaledTime(), 3 * GameClock::kStep);
  EXPECT_EQ(e.frame(), 3u);
}
