/*
 * Pausing shows the panel, stops game time and holds the music. Both ways out hide the panel and
 * let the music go on, but only resume restarts time; the menu path resets the defenders and hides
 * the top panel first.
 */
#include "presentation/PausePanel.h"

#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"
#include "run/EnemyManager.h"

void PausePanel::validate(platform::Needs& needs) const {
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
  needs.require(EnemyManager::Instance(engine()), *this, "the defender spawner");
  needs.require(UIManager::Instance(engine()), *this, "the HUD");
  needs.require(tournamentsPanel, *this, "the competitions panel");
}

void PausePanel::pauseButtonPressed() {
  // Only the dribble can be paused; shots, saves and interludes run on.
  const auto mode = CentralModeManager::Instance(engine())->playMode;
  if (mode != CentralModeManager::PlayMode::Run && mode != CentralModeManager::PlayMode::resumeRun)
    return;
  gameObject()->setActive(true);
  engine().clock().setTimeScale(0);
  // Only the primary player is paused, so its clip later continues from where it stopped.
  SoundManager::Instance(engine())->muteSounds();
}

void PausePanel::resumeButtonPressed() {
  gameObject()->setActive(false);
  // The scale returns to a fixed 1, not to a remembered value.
  engine().clock().setTimeScale(1);
  SoundManager::Instance(engine())->unMuteSound();
}

void PausePanel::menuButtonPressed() {
  EnemyManager::Instance(engine())->DestroyAndReset();
  UIManager::Instance(engine())->setTopPanelVisible(false);
  gameObject()->setActive(false);
  // Used without a null test; validate lists this panel as required.
  tournamentsPanel->setActive(true);
  // Frozen until the next competition's draw sets the scale back to 1.
  engine().clock().setTimeScale(0);
  SoundManager::Instance(engine())->unMuteSound();
}
