#pragma once
// The end-of-match panel: the result, and the ways on (next match, retry, menu).
#include "platform/Engine.h"
#include "presentation/RatingPanel.h"

class MatchEndPanel : public platform::Behaviour<MatchEndPanel> {
 public:
  platform::Image* CountryImage = nullptr;
  platform::Image* EnemyImage = nullptr;
  platform::Image* TopPanel = nullptr;
  platform::Label* MatchStatus = nullptr;
  platform::Label* PlayerScore = nullptr;
  platform::Label* EnemyScore = nullptr;
  platform::Button* playNext = nullptr;
  RatingPanel* ratingPanel = nullptr;
  bool buttonPressed = false;  // latch of the three buttons, cleared whenever shown
  // Seconds of game time the result is shown before a skippable ad may cover it.
  static constexpr float kResultReadTime = 1.5f;

  void onEnable() override;
  void handleNextButtonPressed();
  void handleRetryButton();
  void handleMenuButton();
  void showAd();  // the skippable ad, if one is ready; once per showing

 private:
  bool adPending_ = false;
};
