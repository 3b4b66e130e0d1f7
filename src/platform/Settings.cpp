/*
 * Holds the settings as ints checked against their ranges and backed by a store, where a key's
 * presence marks a choice already made; load resets every value, so device defaults last only when
 * set after it.
 */
#include "Settings.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {
bool allowed(const Settings::Range& s, int v) {
  return v >= s.min && v <= s.max && (v - s.min) % s.step == 0;
}
}  // namespace

Settings::Settings() : store_(std::make_unique<MemoryPreferenceStore>()) {
  for (int k = 0; k < kKeyCount; ++k) values_[k] = kRanges[k].fallback;
}

void Settings::load(std::unique_ptr<PreferenceStore> store, Warn warn, void* context) {
  store_ = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
  std::string odd;
  for (int k = 0; k < kKeyCount; ++k) {
    const Range& s = kRanges[k];
    values_[k] = s.fallback;
    if (!store_->hasKey(s.key)) continue;
    const int v = store_->getInt(s.key, s.fallback);
    if (allowed(s, v))
      values_[k] = v;
    else
      odd += (odd.empty() ? "" : ", ") + std::string(s.key) + "=" + std::to_string(v);
  }
  if (!odd.empty() && warn)
    warn(context, "settings: set aside what no setting takes (" + odd + "); using the defaults");
  ++serial_;
}

void Settings::setDeviceDefaults(bool reducedMotion, int language) {
  // Changed in memory only, so the setting still counts as not chosen.
  if (!chosen(ReducedMotion)) values_[ReducedMotion] = reducedMotion ? 1 : 0;
  if (!chosen(Language) && allowed(kRanges[Language], language)) values_[Language] = language;
  ++serial_;
}

bool Settings::set(Key k, int value) {
  const Range& s = kRanges[k];
  value = std::clamp(value, s.min, s.max);
  // Rounds down to a step: a text size of 140 loses 40 % 25 = 15 and becomes 125.
  value -= (value - s.min) % s.step;
  // A first choice equal to the current value is still stored, which keeps later device defaults
  // from replacing it.
  if (value == values_[k] && chosen(k)) return false;
  values_[k] = value;
  store_->setInt(s.key, value);
  ++serial_;
  return true;
}

}  // namespace platform
