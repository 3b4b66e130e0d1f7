/*
 * Assembles the play screen under two root objects, running each build and wiring step in sequence
 * before waking and validating the result.
 */
#include "content/PlayScreen.h"

#include "content/ChallengeBoard.h"
#include "platform/Check.h"

namespace content {

void buildPlayScreen(PlayScreen& s) {
  s.engine.beginBuild();
  s.root = s.engine.createObject("PlayScreen");
  s.canvas = s.engine.createObject("Canvas");
  buildCore(s);
  buildRun(s);
  buildPlayer(s);
  buildGoalkeeping(s);
  buildMatch(s);
  buildPresentation(s);
  buildAds(s);
  wireCore(s);
  wireRun(s);
  // The rig's lane animations are made here, from the defenders' spawn points.
  wirePlayer(s);
  wireGoalkeeping(s);
  wireMatch(s);
  wirePresentation(s);
  wireAds(s);
  wireEffects(s);
  wireRunLife(s);
  buildChallenges(s);
  // Each begin() advances the counter by one, so buildChallenges (16) leaves it at done (17).
  DRAGFLICK_CHECK(s.next() == Step::done, "every step of the play screen ran");
  s.engine.endBuild();
  // A need content leaves unmet is a wiring mistake, found here rather than mid-match.
  for (const std::string& unmet : s.engine.validate())
    platform::checkFailed(__FILE__, __LINE__, "the play screen validates clean", unmet);
}

}  // namespace content
