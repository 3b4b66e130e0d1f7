#include "presentation/PausePanel.h"

#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"
#include "run/EnemyManager.h"

void PausePanel::pauseButtonPressed() {
  // Only the dribble can be paused; shots, saves and interludes run on.
  CentralModeManager* central = CentralModeManager::Instance;
  if (!central) return;
  const auto mode = central->playMode;
  if (mode != CentralModeManager::PlayMode::Run && mode != CentralModeManager::PlayMode::resumeRun)
    return;
  gameObject()->setActive(true);
  engine().clock().setTimeScale(0);
  if (SoundManager::Instance) SoundManager::Instance->muteSounds();
}

void PausePanel::resumeButtonPressed() {
  gameObject()->setActive(false);
  engine().clock().setTimeScale(1);
  if (SoundManager::Instance) SoundManager::Instance->unMuteSound();
}

void PausePanel::menuButtonPressed() {
  if (EnemyManager::Instance) EnemyManager::Instance->DestroyAndReset();
  if (UIManager::Instance) UIManager::Instance->setTopPanelVisible(false);
  gameObject()->setActive(false);
  if (tournamentsPanel) tournamentsPanel->setActive(true);
  // Frozen until the next competition's draw sets the scale back to 1.
  engine().clock().setTimeScale(0);
  if (SoundManager::Instance) SoundManager::Instance->unMuteSound();
}
