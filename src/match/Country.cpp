/*
 * Turns a country value into its short or full display name through tables indexed by the enum
 * value, so the tables must keep the enum's order.
 */
#include "match/Country.h"

namespace {
constexpr const char* kNames[kCountryCount] = {"India", "Pak", "Aus", "Eng", "Arg", "Can",
                                               "Nwz",   "Ger", "Chn", "Kor", "Jap", "Neth",
                                               "Spn",   "Mal", "Bel", "Bra"};
}

const char* toString(Country c) {
  const int i = static_cast<int>(c);
  return i >= 0 && i < kCountryCount ? kNames[i] : "";
}

const char* fullName(Country c) {
  static constexpr const char* kFull[kPlayableCountryCount] = {
      "India", "Pakistan", "Australia", "England", "Argentina", "Canada", "New Zealand", "Germany"};
  const int i = static_cast<int>(c);
  // Chn (8) lies past the eight full names and gives "Chn"; 16 gives "".
  return i >= 0 && i < kPlayableCountryCount ? kFull[i] : toString(c);
}
