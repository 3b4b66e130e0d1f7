#pragma once
// The bot's dribble choice, pure: from what it has read of the pitch (the lanes, the
// defenders' overlap with the player's depth, the medals coming), which lane to head for.
// The bot reads the scene and moves the finger; this only decides, so it is tested as a
// table of situations without a session.
#include <array>
#include <span>

namespace headless {

// A defender, in frames from now: it overlaps the player's depth from frame k1 to k2,
// moving from x1 to x2, and touches the player below `reach` (centre distance).
struct Threat {
  int k1, k2;
  float x1, x2;
  float reach;
};

// A medal that reaches the player's depth in `frames`, at `x`.
struct MedalSighting {
  int frames;
  float x;
};

struct DribbleView {
  std::array<float, 3> laneX{-1.8f, 0, 1.8f};  // left, centre, right
  int lane = 1;                                // where the player is
  std::span<const Threat> threats;
  std::span<const MedalSighting> medals;
};

// How the bot moves: it starts `start` frames from now and waits `gap` frames between
// lane changes; it keeps `margin` from a defender and a medal is worth `medalGreed` against
// a lane change.
struct DribbleHabits {
  int start = 1, gap = 2;
  float margin = 0.1f;
  float medalGreed = 0;
};

class DribblePlanner {
 public:
  static constexpr int kLaneChangeFrames = 12;  // a lane change takes 0.2 s

  // The lane with the cheapest plan; the current one unless another is strictly better.
  static int chooseLane(const DribbleView& view, const DribbleHabits& habits);
  // The player's x k frames from now on a plan that goes lane by lane from `from` to `to`.
  static float planX(const DribbleView& view, const DribbleHabits& habits, int k, int from, int to);
  // A plan's cost: lane changes, leaving the centre, the first collision (the later, the
  // cheaper), less the medals it picks up.
  static float planCost(const DribbleView& view, const DribbleHabits& habits, int to);
};

}  // namespace headless
