// Measuring and fitting UI text: the renderer shrinks a caption with these numbers, and the
// caption checks measure with them, so they must be the advances the font is baked with.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "backends/interactive/TextLayout.h"

namespace interactive {
namespace {

TEST(TextLayout, MeasuresAndShrinksToFit) {
  TextLayout::Advances advances{};
  advances.fill(10);  // every character 10 px wide when baked at 20 px
  const TextLayout layout(advances, 20);
  struct Case {
    const char* text;
    float size, maxWidth, width, fit;
  };
  const Case cases[] = {
      {"abcd", 40, 100, 80, 40},        // fits: keeps its size
      {"abcd", 40, 40, 80, 20},         // twice too wide: half the size
      {"ab\xc3\xa9", 40, 100, 40, 40},  // bytes outside printable ASCII are not drawn
      {"", 40, 0, 0, 0},                // no room at all
      {"abcd", 40, -5, 80, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(layout.width(c.text, c.size), c.width) << c.text;
    const float fit = layout.fitSize(c.text, c.size, c.maxWidth);
    EXPECT_FLOAT_EQ(fit, c.fit) << c.text << " in " << c.maxWidth;
    EXPECT_LE(layout.width(c.text, fit), std::max(c.maxWidth, 0.0f) + 1e-3f) << c.text;
  }
}

TEST(TextLayout, ReadsTheAdvancesTheFontIsBakedWith) {
  std::ifstream f(kUiFontPath, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), {});
  if (ttf.empty()) GTEST_SKIP() << kUiFontPath << " is not installed";
  const auto layout = TextLayout::fromTrueType(ttf, 56);
  ASSERT_TRUE(layout);
  std::vector<unsigned char> bitmap(1024 * 512);
  stbtt_bakedchar baked[TextLayout::kCharCount];
  ASSERT_GT(stbtt_BakeFontBitmap(ttf.data(), 0, 56, bitmap.data(), 1024, 512,
                                 TextLayout::kFirstChar, TextLayout::kCharCount, baked),
            0);
  for (int i = 0; i < TextLayout::kCharCount; ++i) {
    const char s[2] = {char(TextLayout::kFirstChar + i), 0};
    EXPECT_FLOAT_EQ(layout->width(s, 56), baked[i].xadvance) << s;
  }
  // Too short to be a font, or no file: refused.
  EXPECT_FALSE(TextLayout::fromTrueType({}, 56));
  EXPECT_FALSE(TextLayout::fromTrueType({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, 56));
  EXPECT_FALSE(TextLayout::fromFile("/nonexistent/font.ttf", 56));
}

}  // namespace
}  // namespace interactive
