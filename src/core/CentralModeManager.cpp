/*
 * Keeps the current play mode and carries out what follows from a change of it. SetMode stores the
 * mode, tells the listeners, and only then applies its own effects on clothing, crowd, sound and
 * clock. handleInput and IncrementScore read that same mode to decide who receives a swipe or a
 * goal, so both depend on being called before the mode moves on. The medal methods stand apart:
 * they go through the preference store and send new counts to the HUD.
 */
#include "core/CentralModeManager.h"

#include "core/PlayFlow.h"
#include "core/PreferenceKeys.h"
#include "goalkeeping/GoalManager.h"
#include "match/InterLevelManager.h"
#include "platform/Check.h"
#include "player/PlayerManager.h"
#include "presentation/DressManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"

namespace {
using Mode = CentralModeManager::PlayMode;
using Dir = TouchInputManager::Direction;

// Presentation may be absent (logic-only screens); its calls are skipped then.
void dressPlayer(DressManager* d, bool enemy) {
  if (d) d->setPlayerDress(enemy);
}
void dressCrowd(DressManager* d, bool enemy) {
  if (d) d->setCrowdTexture(enemy);
}
void dressCheer(DressManager* d, bool enemy) {
  if (d) d->setCheerCrowdTexture(enemy);
}
void goalSound(const platform::Engine& e) {
  SoundManager::Instance(e)->playGoalSound();
}
}  // namespace

const char* toString(CentralModeManager::PlayMode mode) {
  switch (mode) {
    case Mode::Run:
      return "Run";
    case Mode::Goal:
      return "Goal";
    case Mode::Defend:
      return "Defend";
    case Mode::collison:
      return "collison";
    case Mode::resumeRun:
      return "resumeRun";
    case Mode::Cheer:
      return "Cheer";
    case Mode::StartRun:
      return "StartRun";
    case Mode::startEnemyRun:
      return "startEnemyRun";
    case Mode::EnemyCheer:
      return "EnemyCheer";
    case Mode::TurnOffeverything:
      return "TurnOffeverything";
    case Mode::VictoryCheer:
      return "VictoryCheer";
    case Mode::Start:
      return "Start";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "";
}

void CentralModeManager::awake() {
  Singleton::awake();
  engine().clock().targetFrameRate = 60;
  // The suffix "'s turn" takes 7 characters, so a name of up to 57 bytes is joined to it without a
  // new allocation.
  turnText_.reserve(64);
  // A listener registered twice (by two content files) is still told once per change.
  auto& ls = playModeEvent.listeners();
  // The inner loop runs from the back, so an erase shifts only entries already compared. The first
  // registration survives and keeps its place: A, B, A becomes A, B. Listeners added after awake
  // do not pass through here.
  for (std::size_t i = 0; i < ls.size(); ++i)
    for (std::size_t j = ls.size(); j-- > i + 1;)
      if (ls[j] == ls[i]) ls.erase(ls.begin() + static_cast<std::ptrdiff_t>(j));
}

void CentralModeManager::start() {
  // The broadcast is a value here, so "created empty if absent" holds by construction.
  dressManager = DressManager::Instance(engine());
}

// Looks the instance up while start has not yet filled the field. The result can still be null,
// which the helpers above accept.
DressManager* CentralModeManager::dress() {
  return dressManager ? dressManager : DressManager::Instance(engine());
}

void CentralModeManager::SetMode(PlayMode mode) {
  // Programmer errors both; a release game logs them and still does as asked.
  DRAGFLICK_CHECK(!changing_, std::string("SetMode(") + toString(mode) +
                                  ") from inside the change to " + toString(playMode) +
                                  ": a mode's listeners never change the mode");
  // Asking for the current mode again broadcasts nothing and repeats no effect. The check above
  // comes first, so even such a request is reported when it is made during a change.
  if (mode == playMode) return;
  DRAGFLICK_CHECK(flow::declared(playMode, mode), std::string("the change from ") +
                                                      toString(playMode) + " to " + toString(mode) +
                                                      " is not in the flow (core/PlayFlow.h)");
  // If a nested change goes on past the check, restoring the saved value instead of plain false
  // keeps the outer change marked as still running.
  const bool outer = changing_;
  changing_ = true;
  // Stored before the broadcast, so a listener that reads playMode already sees the new mode.
  playMode = mode;
  engine().emit("mode", platform::EventField::str("value", toString(mode)));
  playModeEvent.invoke(mode);

  switch (mode) {
    case Mode::Run:
      dressPlayer(dress(), false);
      break;
    case Mode::Defend:
      // The same avatar plays the opponent's shooter.
      dressPlayer(dress(), true);
      break;
    case Mode::collison:
      // Stops game time. Within this switch only resumeRun and startEnemyRun set the scale back to
      // 1.
      engine().clock().setTimeScale(0);
      break;
    case Mode::resumeRun:
      engine().clock().setTimeScale(1);
      break;
    case Mode::Cheer:
      dressCheer(dress(), false);
      goalSound(engine());
      break;
    case Mode::StartRun:
      dressCrowd(dress(), false);
      break;
    case Mode::startEnemyRun: {
      engine().clock().setTimeScale(1);
      dressCrowd(dress(), true);
      if (UIManager::Instance(engine())) {
        std::string_view name;
        if (InterLevelManager::Instance(engine()))
          name = InterLevelManager::Instance(engine())->getEnemyCountryFullName();
        turnText_.assign(name.data(), name.size());
        // The wording must match the "{}'s turn" key in content/Strings.h, or the translation
        // lookup no longer finds the composed text.
        turnText_ += "'s turn";
        UIManager::Instance(engine())->flashUIText(turnText_);
      }
      break;
    }
    case Mode::EnemyCheer:
      dressCheer(dress(), true);
      goalSound(engine());
      break;
    case Mode::VictoryCheer:
      // A draw counts as the opponent's here: 3-2 passes false for the player's crowd, while 2-2
      // and 1-2 pass true.
      dressCheer(dress(), playerScore <= enemyScore);
      goalSound(engine());
      break;
    case Mode::Goal:
    case Mode::TurnOffeverything:
    case Mode::Start:
      break;
  }
  changing_ = outer;
}

// The mode alone picks the receiver, and a swipe is dropped if that manager is not set. Every mode
// is listed without a default, so a compiler can warn when a new one is added.
void CentralModeManager::handleInput(TouchInputManager::Direction dir) {
  switch (playMode) {
    case Mode::Run:
    case Mode::resumeRun:
      if (playerManager) playerManager->move(dir);
      break;
    case Mode::Goal:
      if (playerManager) playerManager->setBallTarget(dir);
      break;
    case Mode::Defend:
      if (goalManager) goalManager->Defend(dir);
      break;
    case Mode::collison:
    case Mode::Cheer:
    case Mode::StartRun:
    case Mode::startEnemyRun:
    case Mode::EnemyCheer:
    case Mode::TurnOffeverything:
    case Mode::VictoryCheer:
    case Mode::Start:
      break;  // a swipe here steers nothing
  }
}

// One call serves both sides, with the scorer taken from the mode. It must come before the change
// to a cheer, because in any mode but Goal and Defend it counts nothing.
void CentralModeManager::IncrementScore() {
  if (playMode == Mode::Goal) {
    ++playerScore;
    UIManager::Instance(engine())->updatePlayerScore(playerScore);
  } else if (playMode == Mode::Defend) {
    ++enemyScore;
    UIManager::Instance(engine())->updateEnemyScore(enemyScore);
  }
}

// Clears the fields only; the HUD is not told from here.
void CentralModeManager::resetScore() {
  playerScore = 0;
  enemyScore = 0;
}

// Wallet: the store is the reference; the fields only cache the last value seen.
int CentralModeManager::medalCount(std::string_view key) {
  const int stored = engine().prefs().getInt(key, 0);
  if (stored >= 0) return stored;
  engine().log().warning("the stored " + std::string(key) + " medal count " +
                         std::to_string(stored) + " is below zero; it counts as 0");
  engine().prefs().setInt(key, 0);  // so the warning is given once
  return 0;
}

int CentralModeManager::GoldMedals() {
  return goldMedals = medalCount(PreferenceKeys::gold);
}
// Stores the value as given, without a lower limit. deductMedals stays at or above zero because it
// compares with the price before it subtracts.
void CentralModeManager::GoldMedals(int value) {
  goldMedals = value;
  engine().prefs().setInt(PreferenceKeys::gold, value);
  UIManager::Instance(engine())->UpdateGoldMedal(value);
}
int CentralModeManager::SilverMedals() {
  return silverMedals = medalCount(PreferenceKeys::silver);
}
void CentralModeManager::SilverMedals(int value) {
  silverMedals = value;
  engine().prefs().setInt(PreferenceKeys::silver, value);
  UIManager::Instance(engine())->UpdateSilverMedal(value);
}
int CentralModeManager::BronzeMedals() {
  return bronzeMedals = medalCount(PreferenceKeys::bronze);
}
void CentralModeManager::BronzeMedals(int value) {
  bronzeMedals = value;
  engine().prefs().setInt(PreferenceKeys::bronze, value);
  UIManager::Instance(engine())->UpdateBronzeMedal(value);
}

// One kind of medal must cover its whole price, as kinds are never added together: 4 gold, 9
// silver and 19 bronze are not enough.
bool CentralModeManager::EnoughMedals() {
  if (GoldMedals() >= kGoldPrice) return true;
  if (SilverMedals() >= kSilverPrice) return true;
  return BronzeMedals() >= kBronzePrice;
}

// Takes one payment from a single kind. With 25 bronze and 12 silver, bronze drops to 5 and silver
// stays at 12. If no kind covers its price, nothing is taken and the caller is not told, so ask
// EnoughMedals first.
void CentralModeManager::deductMedals() {
  // The cheapest medal pays first.
  if (int b = BronzeMedals(); b >= kBronzePrice) {
    BronzeMedals(b - kBronzePrice);
  } else if (int s = SilverMedals(); s >= kSilverPrice) {
    SilverMedals(s - kSilverPrice);
  } else if (int g = GoldMedals(); g >= kGoldPrice) {
    GoldMedals(g - kGoldPrice);
  }
}

// Score, medal and goal-sound code calls straight through the HUD and the sound manager, so both
// must exist. The DressManager may be missing and is not asked for.
void CentralModeManager::validate(platform::Needs& needs) const {
  needs.require(UIManager::Instance(engine()), *this, "the HUD");
  needs.require(InterLevelManager::Instance(engine()), *this, "the countries");
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
}
