#include "content/PlayScreen.h"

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
  wirePlayer(s);
  wireGoalkeeping(s);
  wireMatch(s);
  wirePresentation(s);
  wireAds(s);
  s.engine.endBuild();
}

}  // namespace content
