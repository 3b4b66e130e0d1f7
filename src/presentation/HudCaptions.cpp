/*
 * Derives the HUD's visible parts each frame from the play mode and the tie-round flag, so no
 * event has to announce a change.
 */
#include "presentation/HudCaptions.h"

#include "core/CentralModeManager.h"
#include "match/MatchManager.h"

namespace {
void show(platform::GameObject* o, bool v) {
  if (o && o->activeSelf() != v) o->setActive(v);
}
}  // namespace

void HudCaptions::update() {
  const CentralModeManager* modes = CentralModeManager::Instance(engine());
  if (!modes) return;
  using Mode = CentralModeManager::PlayMode;
  const Mode m = modes->playMode;
  const bool running = m == Mode::Run || m == Mode::resumeRun;
  // A collision keeps the distance on screen, while the pause button below goes.
  show(goalDistanceBox, running || m == Mode::collison);
  show(pauseButton, running);
  // Without a match manager the round counts as an ordinary one.
  const bool golden =
      MatchManager::Instance(engine()) && MatchManager::Instance(engine())->tieRound;
  show(roundNumber, !golden);
  show(goldenRoundWord, golden);
  if (roundCaption) {
    const std::string_view caption = golden ? "GOLDEN" : "ROUND";
    if (roundCaption->text != caption) roundCaption->setText(caption);
  }
}
