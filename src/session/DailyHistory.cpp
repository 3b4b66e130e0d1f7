/*
 * Keeps daily results in a ring of integer slots in a preference store. Each day has a "d" entry
 * with its day number and attempts and a "b" entry with its best result; only "d" tells whose slot
 * it is, so reads go through attempts() first.
 */
#include "session/DailyHistory.h"

#include <algorithm>
#include <string>

#include "session/ChallengeLink.h"

namespace session {

namespace {

// Must stay above kDays, or two days in the window would share a slot.
constexpr int kSlots = 32;
constexpr int kMaxAttempts = 63;

std::string key(char what, int days) {
  return std::string(1, what) + std::to_string(days % kSlots);
}

// A result in one integer: goals, conceded and saves in six bits each, seconds in thirteen.
int pack(const DailyResult& r) {
  auto clamp = [](int v, int bits) { return std::clamp(v, 0, (1 << bits) - 1); };
  // The fields fill 31 bits, so the int stays non-negative: 3-1 with 4 saves in 60 seconds is
  // 15745091.
  return clamp(r.goals, 6) | clamp(r.conceded, 6) << 6 | clamp(r.saves, 6) << 12 |
         clamp(r.seconds, 13) << 18;
}
DailyResult unpack(int v) {
  return {v & 63, (v >> 6) & 63, (v >> 12) & 63, (v >> 18) & 8191};
}

}  // namespace

bool DailyResult::betterThan(const DailyResult& o) const {
  if (won() != o.won()) return won();
  if (goals - conceded != o.goals - o.conceded) return goals - conceded > o.goals - o.conceded;
  if (goals != o.goals) return goals > o.goals;
  if (saves != o.saves) return saves > o.saves;
  return seconds < o.seconds;
}

int DailyHistory::attempts(int date) const {
  const int days = daysFromDate(date);
  // "d" holds the day number and the attempts: day * 64 + attempts.
  const int v = store_.getInt(key('d', days), -1);
  // A slot left by another day counts as no attempts.
  return v >= 0 && v / (kMaxAttempts + 1) == days ? v % (kMaxAttempts + 1) : 0;
}

std::optional<DailyResult> DailyHistory::best(int date) const {
  if (attempts(date) == 0) return std::nullopt;
  return unpack(store_.getInt(key('b', daysFromDate(date)), 0));
}

bool DailyHistory::record(int date, const DailyResult& r) {
  const int days = daysFromDate(date);
  const int tries = attempts(date);
  // Read before the writes below, which make the slot count as this day's.
  const std::optional<DailyResult> before = best(date);
  if (!before || r.betterThan(*before)) store_.setInt(key('b', days), pack(r));
  store_.setInt(key('d', days), days * (kMaxAttempts + 1) + std::min(tries + 1, kMaxAttempts));
  store_.flush();  // no frame ends this store's changes
  return tries == 0;
}

int DailyHistory::streak(int today) const {
  const int last = daysFromDate(today);
  // An unplayed today is skipped and not counted as missed.
  int day = attempts(today) > 0 ? last : last - 1;
  int streak = 0, missed = 0;
  for (; day > last - kDays; --day) {
    if (attempts(dateFromDays(day)) > 0) {
      ++streak, missed = 0;
    } else if (++missed > 1) {
      break;
    }
  }
  return streak;
}

std::vector<DailyHistory::Day> DailyHistory::lastDays(int today) const {
  std::vector<Day> out;
  const int last = daysFromDate(today);
  for (int day = last; day > last - kDays; --day) {
    const int date = dateFromDays(day);
    if (const auto b = best(date)) out.push_back({date, *b, attempts(date)});
  }
  return out;
}

}  // namespace session
