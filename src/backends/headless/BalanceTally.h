#pragma once
// The autoplay's tally for the balance report, kept from the game's events alone: a match
// runs from its first kick-off to its victory cheer (a match left for the menu is not
// counted), with its difficulty, competition and stage, its dribbles, tackles and golden
// rounds, the medals picked up while dribbling, the score and the game time it took.
#include <array>
#include <string_view>
#include <vector>

#include "backends/headless/BalanceReport.h"
#include "platform/Engine.h"

namespace headless {

class BalanceTally : public platform::EventListener {
 public:
  // Made before the screen is built: the medals saved so far are where pickups count from.
  explicit BalanceTally(platform::Engine& engine);

  void onEvent(const platform::Event& e) override;
  // The next match to start is the last one played again (the end panel's Retry).
  void retrying() { retryNext_ = true; }

  const std::vector<MatchRecord>& records() const { return records_; }

 private:
  void onMode(std::string_view name);
  void onPref(std::string_view key, int value);

  const platform::Engine& engine_;
  std::array<int, 3> wallet_{};  // gold, silver, bronze
  std::vector<MatchRecord> records_;
  MatchRecord current_;
  bool inMatch_ = false, retryNext_ = false;
  float matchStart_ = 0;
};

}  // namespace headless
