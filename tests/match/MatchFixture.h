#pragma once
// A play screen built by the real content setup, with every event recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "match/InterLevelManager.h"
#include "match/MatchManager.h"
#include "match/TournamentManager.h"
#include "platform/Engine.h"
#include "support/Modes.h"
#include "support/PlayScreenFixture.h"

class MatchFixture : public testsupport::PlayScreenFixture {
 protected:
  using Levels = TournamentManager::TournamentLevels;
  using Type = TournamentManager::TournamentType;
  using Level = InterLevelManager::Level;

  TournamentManager& tm() { return *TournamentManager::Instance(engine); }
  MatchManager& mm() { return *MatchManager::Instance(engine); }
  InterLevelManager& countries() { return *InterLevelManager::Instance(engine); }

  // Where a person picks a competition: the competitions showing.
  void SetUp() override {
    PlayScreenFixture::SetUp();
    setUpMode(modes(), Mode::TurnOffeverything);
  }

  // Decides the current match with the given score, as the last round's cheer would.
  void finishMatch(int player, int enemy) {
    setUpMode(modes(), Mode::EnemyCheer);
    modes().playerScore = player;
    modes().enemyScore = enemy;
    tm().matchOver();
  }
};
