/*
 * Turns game state into label text, flag pictures and object visibility. Waking hides the flash
 * message and the fail panel and caches the medal animators that later count updates replay;
 * enabling copies the current counts from the mode manager. A mode change clears the transient
 * panels, then shows what that mode needs. Label and object pointers may be null, and a missing
 * one just skips its part.
 */
#include "presentation/UIManager.h"

#include <charconv>

#include "match/InterLevelManager.h"

namespace {

using PlayMode = CentralModeManager::PlayMode;

// Decimal text into the label's own reserved string: no allocation per update.
void showNumber(platform::Label* label, int value) {
  if (!label) return;
  char buf[16];
  // Sixteen characters hold any 32-bit int, at most 11 as in -2147483648, so the conversion cannot
  // run out of room. to_chars writes no terminator; the view's length comes from end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  label->setText(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

void setActive(platform::GameObject* o, bool v) {
  if (o) o->setActive(v);
}

platform::Animator* animatorOf(platform::Label* label) {
  return label ? label->gameObject()->getComponent<platform::Animator>() : nullptr;
}

void pulse(platform::Label* label, platform::Animator* anim, int value) {
  showNumber(label, value);
  // Starting at 0 replays the state from its beginning, so a second medal during a pulse pulses
  // again.
  if (anim) anim->play("MedalText", 0, 0);
}

}  // namespace

void UIManager::awake() {
  Singleton::awake();
  if (flashText) flashText->gameObject()->setActive(false);
  setActive(endRunPanel, false);
  goldAnim = animatorOf(GoldMedal);
  silverAnim = animatorOf(SilverMedal);
  bronzeAnim = animatorOf(BronzeMedal);
}

void UIManager::onEnable() {
  CentralModeManager* central = CentralModeManager::Instance(engine());
  if (!central) return;
  showNumber(GoldMedal, central->GoldMedals());
  showNumber(SilverMedal, central->SilverMedals());
  showNumber(BronzeMedal, central->BronzeMedals());
}

void UIManager::setMode(CentralModeManager::PlayMode mode) {
  // Everything transient goes off first, so leaving collison drops the fail panel and backdrop
  // whatever mode follows. MatchOver is not part of this reset: collison and Start leave it as it
  // was.
  setActive(endRunPanel, false);
  setActive(skipText, false);
  SetBackPanel(false);
  switch (mode) {
    case PlayMode::collison:
      SetBackPanel(true);
      setActive(endRunPanel, true);
      break;
    case PlayMode::Cheer:
    case PlayMode::startEnemyRun:
    case PlayMode::EnemyCheer:
      setActive(skipText, true);
      setActive(MatchOver, false);
      break;
    case PlayMode::VictoryCheer:
      setActive(MatchOver, true);
      setActive(skipText, false);
      break;
    case PlayMode::Start:
      if (flashText) flashText->gameObject()->setActive(false);
      break;
    case PlayMode::Run:
    case PlayMode::Goal:
    case PlayMode::Defend:
    case PlayMode::resumeRun:
    case PlayMode::StartRun:
    case PlayMode::TurnOffeverything:
      setActive(MatchOver, false);
      setActive(skipText, false);
      break;
  }
}

void UIManager::flashUIText(std::string_view txt) {
  // The event goes out before the null check, so the text is reported even without a label.
  engine().emit("flash", platform::EventField::str("text", txt));
  if (!flashText) return;
  platform::GameObject* o = flashText->gameObject();
  o->setActive(true);
  flashText->setText(txt);
  if (auto* anim = o->getComponent<platform::Animator>()) anim->play("flashText", 0, 0);
}

void UIManager::updatePlayerScore(int scr) {
  showNumber(playerScore, scr);
}

void UIManager::updateEnemyScore(int scr) {
  showNumber(enemyScore, scr);
}

void UIManager::enableSkipText(bool flag) {
  setActive(skipText, flag);
}

void UIManager::setTopPanelVisible(bool show) {
  if (show) {
    const InterLevelManager* levels = InterLevelManager::Instance(engine());
    if (countryFlag) countryFlag->picture = levels->getPlayerCountryImage();
    if (enemyFlag) enemyFlag->picture = levels->getEnemyCountryImage();
  } else {
    // Zeroing on hide makes the next show start at 0 unless a score is written in between.
    if (playerScore) playerScore->setText("0");
    if (enemyScore) enemyScore->setText("0");
  }
  setActive(topPanel, show);
}

void UIManager::UpdateGoldMedal(int value) {
  pulse(GoldMedal, goldAnim, value);
}

void UIManager::UpdateSilverMedal(int value) {
  pulse(SilverMedal, silverAnim, value);
}

void UIManager::UpdateBronzeMedal(int value) {
  pulse(BronzeMedal, bronzeAnim, value);
}

void UIManager::setMatchOverTextFalse() {
  setActive(MatchOver, false);
}

void UIManager::SetBackPanel(bool v) {
  setActive(BackPanel, v);
}

void UIManager::validate(platform::Needs& needs) const {
  // setTopPanelVisible uses this one unchecked; onEnable copes with a missing mode manager itself.
  needs.require(InterLevelManager::Instance(engine()), *this, "the countries");
}
