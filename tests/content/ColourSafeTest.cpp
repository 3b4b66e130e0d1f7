// Colour-safe teams: over every pair of playable countries, the opponent's shirt as the
// colour-safe dresser picks it stays clear of the player's for normal vision and for each
// full dichromacy; the pairs known to clash do, and the rule says so.
#include <gtest/gtest.h>

#include "content/ColourSafe.h"
#include "match/Country.h"

namespace content {
namespace {

TEST(ColourSafe, EveryPairOfTeamsIsToldApart) {
  int switched = 0;
  for (int p = 0; p < kPlayableCountryCount; ++p)
    for (int o = 0; o < kPlayableCountryCount; ++o) {
      if (p == o) continue;
      const std::uint32_t mine = kitColours(p).shirt;
      const bool clash = kitsClash(p, o);
      const std::uint32_t theirs = clash ? secondKitColours(o).shirt : kitColours(o).shirt;
      switched += clash;
      EXPECT_GE(leastDistance(mine, theirs), kClashDistance)
          << toString(Country(p)) << " against " << toString(Country(o))
          << (clash ? " in its second colours" : "");
    }
  EXPECT_GT(switched, 0);
}

TEST(ColourSafe, KnownClashesAreFound) {
  struct Case {
    std::uint32_t a, b;
    bool clash;
  };
  const Case cases[] = {
      {0xffffff, 0xf4f4f4, true},   // two white shirts, for anyone
      {0x01411c, 0xd80621, true},   // dark green and red: alike without red or green cones
      {0x111111, 0xffffff, false},  // black and white: lightness alone tells them apart
      {0x1f5fbf, 0xffcd00, false},  // blue and yellow
  };
  for (const Case& c : cases)
    EXPECT_EQ(leastDistance(c.a, c.b) < kClashDistance, c.clash) << std::hex << c.a << " " << c.b;
}

}  // namespace
}  // namespace content
