/*
 * Shows the result each time the panel is enabled and leads on to the next match, a replay or the
 * menu. Enabling also starts a timer for a skippable ad; the timer and the three buttons all go
 * through showAd, where a pending flag lets just one of them use the showing's chance. A separate
 * latch lets one button press through per showing.
 */
#include "match/MatchEndPanel.h"

#include <charconv>

#include "ads/AdManager.h"
#include "core/CentralModeManager.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "presentation/SoundManager.h"

namespace {
void showNumber(platform::Label* label, int n) {
  if (!label) return;
  // The longest int, "-2147483648", takes 11 characters. to_chars writes no terminator, so the
  // length is passed on explicitly.
  char buf[12];
  auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  label->setText(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}
}  // namespace

void MatchEndPanel::onEnable() {
  buttonPressed = false;
  auto* countries = InterLevelManager::Instance(engine());
  if (CountryImage)
    CountryImage->picture = countries->getCountryTexture(countries->getPlayerCountryIndex());
  if (EnemyImage)
    EnemyImage->picture = countries->getCountryTexture(countries->getEnemyCountryIndex());

  auto* modes = CentralModeManager::Instance(engine());
  const int p = modes->playerScore, e = modes->enemyScore;
  const bool won = p >= e;  // a match never ends level
  if (playNext) playNext->interactable = won;

  // The result first: an ad may cover it only once it has been readable a while.
  cancelInvoke("showAd");
  adPending_ = true;
  invoke("showAd", kResultReadTime, &MatchEndPanel::showAd);

  if (MatchStatus) MatchStatus->setText(won ? "Victory" : "Loss");
  showNumber(PlayerScore, p);
  showNumber(EnemyScore, e);
  SoundManager::Instance(engine())->playBackgroundMusic();
}

void MatchEndPanel::showAd() {
  if (!adPending_) return;
  // Spent before asking for an ad: if none is ready the chance is gone, and a timer firing after a
  // button press does nothing.
  adPending_ = false;
  auto* ads = AdManager::Instance(engine());
  if (ads->SkippableAdReady()) ads->ShowSkippableVideoAd();
}

void MatchEndPanel::handleNextButtonPressed() {
  if (buttonPressed) return;
  buttonPressed = true;
  showAd();  // left before its time: the ad comes as the panel goes
  TournamentManager::Instance(engine())->playNextMatch();
}

void MatchEndPanel::handleRetryButton() {
  if (buttonPressed) return;
  buttonPressed = true;
  showAd();
  TournamentManager::Instance(engine())->playSameMatchAgain();
}

void MatchEndPanel::handleMenuButton() {
  if (buttonPressed) return;
  buttonPressed = true;
  showAd();
  TournamentManager::Instance(engine())->menuButtonPressed();
}
