#pragma once
// The persisted format: every preference key the game writes, with the value an absent
// key reads as. Values are 32-bit integers; keys are exact and case-sensitive. Nothing is
// ever deleted or versioned.
//
//   key                        absent  meaning
//   "gold" "silver" "bronze"   0       medals in the wallet (CentralModeManager)
//   "PlayerCountry"            0       the player's Country; outside 1..15 reads as 0
//   "Ratings"                  0       1 once the player agreed to rate the game
//   "TournamentsUnlocked"      1       competitions that can be chosen, from the first
//   "FriendlyMatchDifficulty"  0       friendlies won; sets the next friendly's difficulty
#include <string_view>

struct PreferenceKeys {
  static constexpr std::string_view gold = "gold";
  static constexpr std::string_view silver = "silver";
  static constexpr std::string_view bronze = "bronze";
  static constexpr std::string_view playerCountry = "PlayerCountry";
  static constexpr std::string_view ratings = "Ratings";
  static constexpr std::string_view tournamentsUnlocked = "TournamentsUnlocked";
  static constexpr std::string_view friendlyMatchDifficulty = "FriendlyMatchDifficulty";

  static constexpr int tournamentsUnlockedDefault = 1;
};
