/*
 * Runs the front menu: showing it refreshes the flag, re-arms the rate button and sets the Start
 * mode, and the button handlers then switch between the menu, the country selector and the
 * tournament selector. A chosen country goes to InterLevelManager first, and the flag and the
 * standing figure are drawn from what it holds.
 */
#include "presentation/FrontLevelManager.h"

#include <string>

#include "BuildSettings.h"
#include "core/CentralModeManager.h"
#include "match/InterLevelManager.h"
#include "presentation/DressManager.h"

const char* storePageLink() {
  // Built on the first call and never changed after, so the returned pointer stays valid for later
  // callers.
  static const std::string link = std::string("market://details?id=") + build::kPackageId;
  return link.c_str();
}

namespace {

void showPlayerFlag(const platform::Engine& e, platform::Image* image) {
  InterLevelManager* levels = InterLevelManager::Instance(e);
  if (!image) return;
  image->picture = levels->getCountryTexture(static_cast<int>(levels->PLayerCountry()));
}

}  // namespace

void FrontLevelManager::onEnable() {
  showPlayerFlag(engine(), selectedCountry);
  buttonPressed = false;
  CentralModeManager::Instance(engine())->SetMode(CentralModeManager::PlayMode::Start);
}

void FrontLevelManager::launchCountrySelector() {
  if (countrySelector) countrySelector->setActive(true);
}

void FrontLevelManager::handleCSpressed(int i) {
  // Must come before the flag and the dress below, because both read the country back from
  // InterLevelManager.
  InterLevelManager::Instance(engine())->setPlayerCountry(i);
  if (countrySelector) countrySelector->setActive(false);
  // The flag of the country actually stored, so an out-of-range index shows India, not a blank.
  showPlayerFlag(engine(), selectedCountry);
  DressManager::Instance(engine())->ResetStandingPlayerDress();
}

void FrontLevelManager::handleCScloseButton() {
  if (countrySelector) countrySelector->setActive(false);
}

void FrontLevelManager::handlePlayButtonPressed() {
  gameObject()->setActive(false);
  if (TournamentSelector) TournamentSelector->setActive(true);
}

void FrontLevelManager::handleBackButtonPressed() {
  engine().log().info(" called ");
  // Showing the menu again goes through onEnable, which also renews the flag and the rate latch.
  gameObject()->setActive(true);
  if (TournamentSelector) TournamentSelector->setActive(false);
}

void FrontLevelManager::rateButtonPressed() {
  // Further presses do nothing until the menu is next shown, so repeated taps open the store page
  // once.
  if (buttonPressed) return;
  buttonPressed = true;
  engine().linkOpener().open(storePageLink());
}

void FrontLevelManager::validate(platform::Needs& needs) const {
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(InterLevelManager::Instance(engine()), *this, "the countries");
  needs.require(DressManager::Instance(engine()), *this, "the dresses");
}
