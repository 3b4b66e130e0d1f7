/*
 * Turns the player's answer into a stored flag: a yes is saved and opens the store page, while a
 * no just closes the panel and stores nothing.
 */
#include "presentation/RatingPanel.h"

#include "core/PreferenceKeys.h"
#include "presentation/FrontLevelManager.h"

namespace {
constexpr std::string_view kRatingsKey = PreferenceKeys::ratings;
}

bool RatingPanel::RatingsDone() const {
  platform::PreferenceStore& prefs = engine().prefs();
  return prefs.hasKey(kRatingsKey) && prefs.getInt(kRatingsKey) > 0;
}

void RatingPanel::RatingsDone(bool value) {
  engine().prefs().setInt(kRatingsKey, value ? 1 : 0);
}

void RatingPanel::yesButtonPressed() {
  if (buttonPressed) return;
  buttonPressed = true;
  // Saved before the link is opened, so the answer does not depend on what the opener does.
  RatingsDone(true);
  engine().linkOpener().open(storePageLink());
  gameObject()->setActive(false);
}

void RatingPanel::noButtonPressed() {
  gameObject()->setActive(false);
}
