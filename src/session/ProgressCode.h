#pragma once
// The progress code: the seven saved values in a short text a player can copy from one
// device (or browser) and enter on another. Groups of four characters from a 32-letter
// alphabet with no look-alikes, ending in a checksum, so that a mistyped, missing or extra
// character is refused instead of read as other values.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Preferences.h"

namespace session {

struct Progress {
  int gold = 0, silver = 0, bronze = 0;
  int playerCountry = 0;  // a Country; 0 (India) unless 1-15 is stored
  int ratings = 0;        // 1: the player agreed to rate the game
  int tournamentsUnlocked = 1;
  int friendlyMatchDifficulty = 0;
  bool operator==(const Progress&) const = default;
};

// The values as the game reads them (a missing key reads as its default).
Progress readProgress(const platform::PreferenceStore& store);
// Writes all seven keys and saves them at once (the page reloads right after).
void writeProgress(platform::PreferenceStore& store, const Progress& progress);

std::string encodeProgress(const Progress& progress);

// Why a code is refused, in two short lines a panel can show (each a text of the string
// table), and the sentence the command line prints; all "" when the code is good.
struct ProgressDecode {
  std::optional<Progress> progress;
  std::string_view headline, advice;
  std::string error;
};
// The line shown under either: a refused code never changes anything.
inline constexpr std::string_view kNothingChanged = "Nothing was changed";
// Spaces, dashes and letter case do not matter; O reads as 0, I and L as 1.
ProgressDecode decodeProgress(std::string_view code);

}  // namespace session
