#pragma once
// The sixteen national teams. The value is also a team's bracket entry and its flag index;
// 0..7 are the playable countries (they have kits, faces and full names).
#include <cstdint>

enum class Country : int32_t {
  India = 0,
  Pak = 1,
  Aus = 2,
  Eng = 3,
  Arg = 4,
  Can = 5,
  Nwz = 6,
  Ger = 7,
  Chn = 8,
  Kor = 9,
  Jap = 10,
  Neth = 11,
  Spn = 12,
  Mal = 13,
  Bel = 14,
  Bra = 15,
};

inline constexpr int kCountryCount = 16;
inline constexpr int kPlayableCountryCount = 8;

// The member's name, which is also the country's short name; "" when out of range.
const char* toString(Country c);
// The full name of a playable country ("New Zealand"); the short name of any other.
const char* fullName(Country c);
