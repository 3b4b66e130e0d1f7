#pragma once
// The two colours of each country's kit as seen from afar (shirt and trim), handed to the
// look by the content that designs the kits; a country without a kit of its own wears the
// plain one.
#include <array>
#include <cstddef>

#include "match/Country.h"
#include "platform/Math.h"

struct TeamColours {
  struct Kit {
    platform::Color shirt{}, trim{};
  };
  std::array<Kit, kCountryCount> kits{};
  Kit plain{};

  const Kit& of(int country) const {
    return country >= 0 && country < kCountryCount ? kits[std::size_t(country)] : plain;
  }
};
