/*
 * Each update() derives the visibility of the marks and rims from the play mode, the ball's target
 * and the player's release. Outside the Goal phase, or without a ball or player, it hides them all
 * and forgets the lit point.
 */
#include "goalkeeping/AimMarks.h"

#include "core/CentralModeManager.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

void AimMarks::update() {
  const PlayerManager* pm = PlayerManager::Instance(engine());
  const bool shooting =
      CentralModeManager::Instance(engine()) &&
      CentralModeManager::Instance(engine())->playMode == CentralModeManager::PlayMode::Goal;
  if (!shooting || !pm || !pm->ball || !pm->player) {
    lit_ = -1;
    for (auto* m : marks)
      if (m) m->visible = false;
    for (auto* r : rims)
      if (r) r->visible = false;
    for (auto* d : litMarks)
      if (d) d->visible = false;
    for (auto* d : litRims)
      if (d) d->visible = false;
    return;
  }
  const platform::Vec3 aimed = pm->ball->Target();
  // A target that is zero or matches no point leaves lit_ as it was, so the mark does not go out.
  for (int i = 0; i < 6; ++i)
    if (points[i] && !aimed.isZero() && approxEqual(points[i]->position(), aimed)) lit_ = i;
  // Once the shot is away only the aimed point stays marked.
  const bool released = pm->player->BallShootingActive;
  for (int i = 0; i < 6; ++i) {
    if (!marks[i]) continue;
    marks[i]->visible = i != lit_ && !released;
    if (litMarks[i]) litMarks[i]->visible = i == lit_;
    if (litRims[i]) litRims[i]->visible = i == lit_;
    if (rims[i]) rims[i]->visible = marks[i]->visible;
  }
}
