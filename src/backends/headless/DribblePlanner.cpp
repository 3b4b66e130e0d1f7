/*
 * Prices one plan for each of the three lanes and keeps the cheapest. chooseLane() asks planCost()
 * for each target, and planCost() asks planX() where the player would be at the frames when a
 * defender or medal reaches his depth. Nothing is stored between calls, so the plan is made afresh
 * from the view given.
 */
#include "backends/headless/DribblePlanner.h"

#include <cmath>
#include <cstdlib>

namespace headless {

float DribblePlanner::planX(const DribbleView& view, const DribbleHabits& habits, int k, int from,
                            int to) {
  int lane = from;
  int t = habits.start;
  while (lane != to) {
    const int next = lane + (to > lane ? 1 : -1);
    if (k < t) break;
    // With the default habits the first change covers frames 1 to 12 and the next starts at 15. At
    // k = 7, u is 6/12, halfway; frames 13 and 14 rest in the lane reached.
    if (k < t + kLaneChangeFrames) {
      const float u = float(k - t) / float(kLaneChangeFrames);
      return view.laneX[std::size_t(lane)] +
             (view.laneX[std::size_t(next)] - view.laneX[std::size_t(lane)]) * u;
    }
    lane = next;
    t += kLaneChangeFrames + habits.gap;
  }
  return view.laneX[std::size_t(lane)];
}

float DribblePlanner::planCost(const DribbleView& view, const DribbleHabits& habits, int to) {
  const int from = view.lane;
  int hitAt = -1;
  for (const Threat& t : view.threats) {
    for (int k = t.k1; k <= t.k2; ++k) {
      const float u = t.k2 > t.k1 ? float(k - t.k1) / float(t.k2 - t.k1) : 0;
      const float xe = t.x1 + (t.x2 - t.x1) * u;
      if (std::fabs(planX(view, habits, k, from, to) - xe) < t.reach + habits.margin) {
        if (hitAt < 0 || k < hitAt) hitAt = k;
        break;
      }
    }
  }
  // From the centre, a side lane costs 10 + 2 = 12 and staying costs 0. A hit at frame 30 adds
  // 97000, which outweighs both.
  float cost = float(std::abs(to - from)) * 10 + (to == 1 ? 0 : 2);
  // A collision that comes later leaves more time to find a way out.
  if (hitAt >= 0) cost += 100000 - float(hitAt) * 100;
  // Medals: worth a detour when it is safe.
  if (habits.medalGreed > 0)
    for (const MedalSighting& m : view.medals)
      if (std::fabs(planX(view, habits, m.frames, from, to) - m.x) < 0.6f)
        cost -= habits.medalGreed;
  return cost;
}

int DribblePlanner::chooseLane(const DribbleView& view, const DribbleHabits& habits) {
  int best = view.lane;
  float bestCost = planCost(view, habits, view.lane);
  for (int to = 0; to < 3; ++to) {
    if (to == view.lane) continue;
    const float c = planCost(view, habits, to);
    if (c < bestCost) best = to, bestCost = c;
  }
  return best;
}

}  // namespace headless
