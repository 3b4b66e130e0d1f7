/*
 * Tests the bot's lane choice without an engine: a hand-made DribbleView and DribbleHabits go into
 * DribblePlanner's static functions, and a lane or a position comes out. The first test checks
 * which lane wins against defenders and medals. The second pins down the timing of a move, which
 * the frame numbers in the first rely on.
 */
#include "backends/headless/DribblePlanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using headless::DribbleHabits;
using headless::DribblePlanner;
using headless::DribbleView;
using headless::MedalSighting;
using headless::Threat;

constexpr int kLeft = 0, kCentre = 1, kRight = 2;
constexpr float kLeftX = -1.8f, kCentreX = 0, kRightX = 1.8f;

// A defender in a lane, overlapping the player's depth from frame `from` for 10 frames.
Threat defender(float x, int from, float driftTo = 1e9f) {
  // The default 1e9f means no drift, so both positions get the same x: defender(kCentreX, 30) is
  // {30, 40, 0, 0, 0.65f}.
  return {from, from + 10, x, driftTo == 1e9f ? x : driftTo, 0.65f};
}

// The bot starts moving 10 frames from now (a lane change is then done by frame 22).
TEST(DribblePlanner, ChoosesTheLaneOfTheCheapestPlan) {
  struct Case {
    const char* what;
    int lane;
    std::vector<Threat> threats;
    std::vector<MedalSighting> medals;
    float greed;
    int expected;
  };
  // One lane change ends at frame 22, so a defender covering 30 to 40 can be dodged, while one
  // covering 5 to 15 arrives before the bot starts to move. The greeds 20 and 5 lie on either side
  // of what the detour costs.
  const std::vector<Case> cases = {
      {"an empty pitch: stay", kCentre, {}, {}, 0, kCentre},
      {"an empty pitch from a side lane: stay", kLeft, {}, {}, 0, kLeft},
      {"a defender ahead: the first side lane", kCentre, {defender(kCentreX, 30)}, {}, 0, kLeft},
      {"ahead and on the left: go right",
       kCentre,
       {defender(kCentreX, 30), defender(kLeftX, 30)},
       {},
       0,
       kRight},
      {"too close to dodge: stay", kCentre, {defender(kCentreX, 5)}, {}, 0, kCentre},
      {"every lane blocked: the one hit last",
       kCentre,
       {defender(kLeftX, 40), defender(kCentreX, 30), defender(kRightX, 60)},
       {},
       0,
       kRight},
      {"the lane hit last, not a way through a nearer one",
       kLeft,
       {defender(kLeftX, 60), defender(kCentreX, 30, kCentreX)},
       {},
       0,
       kLeft},
      {"a defender drifting into the escape lane",
       kCentre,
       {defender(kCentreX, 30), defender(kLeftX + 1.2f, 25, kLeftX)},
       {},
       0,
       kRight},
      {"a medal worth the detour", kCentre, {}, {{60, kRightX}}, 20, kRight},
      {"a medal worth less than the move", kCentre, {}, {{60, kRightX}}, 5, kCentre},
      {"no greed: medals ignored", kCentre, {}, {{60, kRightX}}, 0, kCentre},
      {"a medal is no reason to meet a defender",
       kCentre,
       {defender(kRightX, 50)},
       {{60, kRightX}},
       20,
       kCentre},
  };
  for (const Case& c : cases) {
    DribbleView view;
    view.lane = c.lane;
    view.threats = c.threats;
    view.medals = c.medals;
    DribbleHabits habits;
    habits.start = 10, habits.gap = 7, habits.margin = 0.1f, habits.medalGreed = c.greed;
    EXPECT_EQ(DribblePlanner::chooseLane(view, habits), c.expected) << c.what;
  }
}

// The plan moves lane by lane: still until `start`, a lane change takes 12 frames, then a
// gap before the next one.
TEST(DribblePlanner, PlanMovesLaneByLane) {
  DribbleView view;
  DribbleHabits habits;
  habits.start = 10, habits.gap = 4;
  struct Case {
    int k;
    float x;
  };
  // The first change is halfway, at -0.9, at frame 16. The gap of 4 keeps the bot in the centre
  // from 22 to 26, so 25 still gives 0. The second change runs from 26 to 38, halfway at 32 with
  // 0.9, and after it the position holds.
  for (const Case c : {Case{0, kLeftX}, Case{10, kLeftX}, Case{16, kLeftX / 2}, Case{22, 0},
                       Case{25, 0}, Case{32, kRightX / 2}, Case{38, kRightX}, Case{200, kRightX}})
    EXPECT_FLOAT_EQ(DribblePlanner::planX(view, habits, c.k, kLeft, kRight), c.x) << c.k;
}

}  // namespace
