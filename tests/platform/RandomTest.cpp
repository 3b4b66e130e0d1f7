/*
 * Pins down a seeded generator: equal seeds repeat a sequence, exact numbers stay fixed, and both
 * kinds of range respect their bounds. The bounds are sampled over many draws, with odd arguments
 * checked afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/Random.h"

using platform::Random;

TEST(RandomTest, SameSeedSameSequenceAndFixedAcrossCompilers) {
  Random a(7), b(7), c(8);
  std::vector<std::uint32_t> sa, sc;
  for (int i = 0; i < 5; ++i) {
    sa.push_back(a.next());
    EXPECT_EQ(sa.back(), b.next());
    sc.push_back(c.next());
  }
  EXPECT_NE(sa, sc);
  // Pinned: replays and scenario expectations depend on these exact numbers.
  Random pinned(1);
  // The second pinned number also depends on how range turns a draw into 0 to 99.
  EXPECT_EQ(pinned.next(), 4033076299u);
  EXPECT_EQ(pinned.range(0, 100), 9);
  a.reseed(7);
  EXPECT_EQ(a.next(), sa[0]);
  EXPECT_EQ(a.seed(), 7u);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The five values are -2, -1, 0, 1 and 2.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.range(1, 2), 1);
  EXPECT_EQ(r.range(5, 5), 5);
  // Empty and reversed integer ranges return the first argument.
  EXPECT_EQ(r.range(5, 1), 5);
  // The width, 4294967295, does not fit in an int.
  int wide = r.range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, RealRangeIsClosedAndSafe) {
  Random r(4);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = r.range(-2.8f, 2.8f);
    ASSERT_GE(v, -2.8f);
    ASSERT_LE(v, 2.8f);
    lo = std::min(lo, r.value());
    hi = std::max(hi, r.value());
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
  float swapped = r.range(3.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 3.0f);
  EXPECT_EQ(r.range(NAN, 1.0f), 0.0f);
}
