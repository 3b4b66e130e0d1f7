#pragma once
// A play screen built by the real content setup, with every event recorded, a wallet set
// as an earlier session left it, and the two ways the second-chance panels come up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdManager.h"
#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "match/MatchManager.h"
#include "platform/Engine.h"
#include "run/GroundManager.h"
#include "support/Modes.h"
#include "support/PlayScreenFixture.h"

struct Wallet {
  int gold, silver, bronze;
  friend bool operator==(const Wallet&, const Wallet&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Wallet& w) {
    return os << w.gold << " gold, " << w.silver << " silver, " << w.bronze << " bronze";
  }
};

class AdsFixture : public testsupport::PlayScreenFixture {
 protected:
  platform::LocalAdNetwork& ads() { return engine.localAds(); }
  float timeScale() const { return engine.clock().timeScale(); }

  void setWallet(Wallet w) {
    engine.prefs().setInt("gold", w.gold);
    engine.prefs().setInt("silver", w.silver);
    engine.prefs().setInt("bronze", w.bronze);
  }
  Wallet wallet() {
    return {engine.prefs().getInt("gold", 0), engine.prefs().getInt("silver", 0),
            engine.prefs().getInt("bronze", 0)};
  }

  bool tappable(std::string_view binding) { return engine.ui().findTappable(binding) != nullptr; }
  // The price line under a panel's paid button.
  std::string price(const char* panel) {
    platform::GameObject* line = screen.panel(panel)->findChild("Price");
    return line ? line->getComponent<platform::Label>()->text : std::string("<none>");
  }

  // Long enough for the local ad network to end a video (0.5 s of real time).
  void watchVideo() { runFor(platform::LocalAdNetwork::kVideoSeconds + 0.1f); }
  void videoReady(platform::VideoResult outcome) {
    ads().rewardedReady = true;
    ads().nextOutcome = outcome;
  }

  // A defender's tackle during the dribble: the HUD brings up the round-fail panel.
  void tackle() {
    setUpMode(modes(), Mode::Run);
    setUpMode(modes(), Mode::collison);
  }
  // The kick-off interlude of round 2: the chip animation offers the pass and freezes time.
  void offerPassAtKickOff() {
    MatchManager::Instance(engine)->roundsRemaining = 1;
    setUpMode(modes(), Mode::StartRun);
    for (int i = 0; i < 3 * 60 && !shown("ballPassPanel"); ++i) engine.step();
    ASSERT_TRUE(shown("ballPassPanel")) << "the kick-off did not offer the pass";
  }
  // The player's keeper caught the opponent's shot: the round ends with the panel, still
  // in Defend.
  void offerPassAfterSave() {
    setUpMode(modes(), Mode::Defend);
    screen.panel("ballPassPanel")->setActive(true);
  }
  void offerPass(Mode mode) {
    if (mode == Mode::StartRun) {
      offerPassAtKickOff();
    } else {
      offerPassAfterSave();
    }
  }
  // Runs until the dribble begins; false if it does not within `seconds`.
  bool runUntilRun(float seconds) {
    for (int i = 0; i < int(seconds * 60) && modes().playMode != Mode::Run; ++i) engine.step();
    return modes().playMode == Mode::Run;
  }
};
