#pragma once
// The daily challenge's history: each day's best result and attempts for the last 30 days,
// and the streak of days played (one missed day is forgiven). It lives in a store of its
// own, apart from the game's seven preferences: a file beside the preference file in the
// window, an item of its own in the browser, written by the same crash-safe file store.
// A day takes two keys of one of 32 slots (its day number modulo 32), so nothing is ever
// deleted: a slot is simply overwritten 32 days later, outside the 30 days shown.
#include <optional>
#include <vector>

#include "platform/Preferences.h"

namespace session {

struct DailyResult {
  int goals = 0, conceded = 0, saves = 0, seconds = 0;
  bool won() const { return goals > conceded; }
  // Won before lost, then a wider margin, more goals, more saves, a quicker match.
  bool betterThan(const DailyResult& o) const;
  bool operator==(const DailyResult&) const = default;
};

class DailyHistory {
 public:
  static constexpr int kDays = 30;
  explicit DailyHistory(platform::PreferenceStore& store) : store_(store) {}

  // A finished daily match of `date` (yyyymmdd), saved at once, the best result and the
  // attempt in one write. True when it was the day's first: its reward is due.
  bool record(int date, const DailyResult& r);
  std::optional<DailyResult> best(int date) const;
  int attempts(int date) const;
  // Days played up to today (or yesterday, while today is still to play), forgiving a single
  // missed day between two played ones.
  int streak(int today) const;
  struct Day {
    int date;
    DailyResult best;
    int attempts;
  };
  std::vector<Day> lastDays(int today) const;  // newest first, only days played

 private:
  platform::PreferenceStore& store_;
};

}  // namespace session
