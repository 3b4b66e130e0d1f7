/*
 * Keeps the two sides of a match and turns country values into flags and names. The player's
 * country lives in the preference store, with a field as fallback, while the opponent's is a plain
 * field. The integer setters turn out-of-range values into India and then go through the typed
 * setters, so storing the player's choice and re-dressing the opponents happen on that path too.
 */
#include "match/InterLevelManager.h"

#include "core/PreferenceKeys.h"
#include "presentation/DressManager.h"

namespace {
constexpr std::string_view kPlayerCountryKey = PreferenceKeys::playerCountry;
constexpr const char* kFullNames[kPlayableCountryCount] = {
    "India", "Pakistan", "Australia", "England", "Argentina", "Canada", "New Zealand", "Germany"};

// Values outside 1..15 stand for India, the first member.
Country countryOrIndia(int v) {
  return v >= 1 && v < kCountryCount ? Country(v) : Country::India;
}

// getCountryTexture returns this by reference, so it has to outlive the call; a local empty string
// would dangle.
const std::string kNoPicture;
}  // namespace

const char* toString(InterLevelManager::Level l) {
  switch (l) {
    case InterLevelManager::Level::VERYEASY:
      return "VERYEASY";
    case InterLevelManager::Level::EASY:
      return "EASY";
    case InterLevelManager::Level::MEDIUM:
      return "MEDIUM";
    case InterLevelManager::Level::HARD:
      return "HARD";
  }
  return "";
}

void InterLevelManager::awake() {
  Singleton::awake();
}

// Dress the pooled opponents in the default opponent's kit before any match.
void InterLevelManager::start() {
  EnemyCountry(Country::Aus);
}

Country InterLevelManager::PLayerCountry() const {
  const auto& prefs = engine().prefs();
  // A stored value wins over the field. It is range-checked on reading because the setter stores
  // it unchecked: a stored 20 reads as India.
  if (prefs.hasKey(kPlayerCountryKey)) return countryOrIndia(prefs.getInt(kPlayerCountryKey));
  return playerCountry;
}

void InterLevelManager::PLayerCountry(Country value) {
  engine().prefs().setInt(kPlayerCountryKey, static_cast<int>(value));
  playerCountry = value;
}

// Change the opponent through here, not by writing the public field, or the pooled opponents are
// not re-dressed.
void InterLevelManager::EnemyCountry(Country value) {
  enemyCountry = value;
  DressManager::Instance(engine())->setEnemyPoolDress();
}

void InterLevelManager::setPlayerCountry(int con) {
  PLayerCountry(countryOrIndia(con));
}
void InterLevelManager::setEnemyCountry(int con) {
  EnemyCountry(countryOrIndia(con));
}
Country InterLevelManager::getCountryFromIndex(int i) const {
  return countryOrIndia(i);
}
int InterLevelManager::getIndexFromCountry(Country count) const {
  return static_cast<int>(count);
}
int InterLevelManager::getPlayerCountryIndex() const {
  return static_cast<int>(PLayerCountry());
}
int InterLevelManager::getEnemyCountryIndex() const {
  return static_cast<int>(enemyCountry);
}

const std::string& InterLevelManager::getCountryTexture(int index) const {
  // The limit is the number of pictures actually loaded, so a short or empty Flags list gives the
  // empty picture.
  if (index < 0 || index >= static_cast<int>(Flags.size())) return kNoPicture;
  return Flags[static_cast<std::size_t>(index)];
}
const std::string& InterLevelManager::getPlayerCountryImage() const {
  return getCountryTexture(getPlayerCountryIndex());
}
const std::string& InterLevelManager::getEnemyCountryImage() const {
  return getCountryTexture(getEnemyCountryIndex());
}

std::string_view InterLevelManager::getNameFromCountry(Country cun) const {
  return toString(cun);
}
std::string_view InterLevelManager::getPlayerCountryName() const {
  return getNameFromCountry(PLayerCountry());
}
std::string_view InterLevelManager::getEnemyCountryName() const {
  return getNameFromCountry(enemyCountry);
}
std::string_view InterLevelManager::getEnemyCountryFullName() const {
  const int i = static_cast<int>(enemyCountry);
  // Unlike fullName, this has no short name to fall back on: Kor (9) gives "".
  return i >= 0 && i < kPlayableCountryCount ? kFullNames[i] : "";
}
