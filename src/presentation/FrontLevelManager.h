#pragma once
// The front menu: the player's flag, the country selector, the way on to the tournament
// selection and the rate button.
#include "platform/Engine.h"

class FrontLevelManager : public platform::Behaviour<FrontLevelManager> {
 public:
  platform::GameObject* countrySelector = nullptr;
  platform::GameObject* TournamentSelector = nullptr;
  platform::Image* selectedCountry = nullptr;
  bool buttonPressed = false;  // rate-button latch, cleared whenever the menu is shown

  void onEnable() override;  // the menu is shown
  void validate(platform::Needs& needs) const override;

  void launchCountrySelector();
  void handleCSpressed(int i);
  void handleCScloseButton();
  void handlePlayButtonPressed();
  void handleBackButtonPressed();
  void rateButtonPressed();
};

// The store page of the game, from the package identifier build setting.
const char* storePageLink();
