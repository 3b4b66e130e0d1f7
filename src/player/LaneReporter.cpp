/*
 * Passes the end of a lane move on to the rig's manager, and does nothing when none is set.
 */
#include "player/LaneReporter.h"

#include "player/PlayerManager.h"

namespace {
void report(PlayerManager* pm, TrackPos lane) {
  if (!pm) return;
  // The lane goes first, because clearing the flags can start a queued move at once.
  pm->setPlayerPosition(lane);
  pm->resetMoveFlags();
}
}  // namespace

void LaneReporter::reachedLeft() {
  report(playerManager, TrackPos::left);
}
void LaneReporter::reachedCenter() {
  report(playerManager, TrackPos::center);
}
void LaneReporter::leftShootingSpot() {
  if (playerManager) playerManager->setPlayerPosition(TrackPos::center);
}
void LaneReporter::reachedRight() {
  report(playerManager, TrackPos::right);
}
