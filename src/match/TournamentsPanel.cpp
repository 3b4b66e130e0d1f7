/*
 * Reads the stored unlock number on each showing, frees that many leading buttons, then starts the
 * background music and switches the central mode to TurnOffeverything.
 */
#include "match/TournamentsPanel.h"

#include <algorithm>

#include "core/CentralModeManager.h"
#include "match/TournamentManager.h"
#include "presentation/SoundManager.h"

void TournamentsPanel::onEnable() {
  // The count comes from the preference store; never trust it past the buttons we have.
  const int unlocked = std::clamp(TournamentManager::Instance(engine())->TournamentsUnlocked(), 0,
                                  static_cast<int>(buttons.size()));
  // With 2 stored, entries 0 and 1 open; later ones keep the state they already have, as nothing
  // here locks an entry.
  for (int i = 0; i < unlocked; ++i) {
    platform::GameObject* entry = buttons[static_cast<std::size_t>(i)];
    if (!entry) continue;
    if (auto* b = entry->getComponent<platform::Button>()) b->interactable = true;
    if (auto* lock = entry->child(1)) lock->setActive(false);
  }
  SoundManager::Instance(engine())->playBackgroundMusic();
  CentralModeManager::Instance(engine())->SetMode(CentralModeManager::PlayMode::TurnOffeverything);
}
