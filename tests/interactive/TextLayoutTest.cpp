// Measuring and fitting UI text: the renderer shrinks a caption with these numbers, and the
// caption checks measure with them, so they must be the advances the font is baked with.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>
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
      {"ab\xc3\xa9", 40, 100, 60, 40},  // UTF-8: the e with its accent is one character
      {"a\xe0\xa4\x95"
       "b",
       40, 100, 40, 40},  // a character not baked takes no room
      {"a\xc3"
       "b\xff",
       40, 100, 40, 40},  // nor does a malformed byte
      {"", 40, 0, 0, 0},  // no room at all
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
  std::vector<int> characters;
  for (int i = 0; i < TextLayout::kCharCount; ++i)
    characters.push_back(int(TextLayout::character(i)));
  std::vector<stbtt_packedchar> baked(characters.size());
  stbtt_pack_range range{};
  range.font_size = 56;
  range.array_of_unicode_codepoints = characters.data();
  range.num_chars = int(characters.size());
  range.chardata_for_range = baked.data();
  stbtt_pack_context pack;
  ASSERT_TRUE(stbtt_PackBegin(&pack, bitmap.data(), 1024, 512, 0, 1, nullptr));
  ASSERT_TRUE(stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1));
  stbtt_PackEnd(&pack);
  for (int i = 0; i < TextLayout::kCharCount; ++i) {
    const char32_t c = TextLayout::character(i);
    EXPECT_EQ(TextLayout::slot(c), i);
    // Every baked character is below U+0800: one or two bytes of UTF-8.
    const std::string one = c < 0x80 ? std::string(1, char(c))
                                     : std::string{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    EXPECT_FLOAT_EQ(layout->width(one, 56), baked[std::size_t(i)].xadvance) << int(c);
  }
  EXPECT_EQ(TextLayout::slot(0x915), -1);
  // Too short to be a font, or no file: refused.
  EXPECT_FALSE(TextLayout::fromTrueType({}, 56));
  EXPECT_FALSE(TextLayout::fromTrueType({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, 56));
  EXPECT_FALSE(TextLayout::fromFile("/nonexistent/font.ttf", 56));
}

}  // namespace
}  // namespace interactive
