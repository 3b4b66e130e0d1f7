// The atlas holds every glyph and every UI picture at each font scale a screen can ask for.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include "backends/interactive/Atlas.h"
#include "content/Pictures.h"

namespace interactive {
namespace {

TEST(Atlas, HoldsEveryGlyphAndPictureAtEveryFontScale) {
  const std::vector<unsigned char> font = readUiFont();
  if (font.empty()) GTEST_SKIP() << kUiFontPath << " is not installed";
  // Which glyphs have an outline: the spaces and a few of the shaper's marks have none.
  std::vector<bool> inked(std::size_t(TextLayout::slotCount()));
  stbtt_fontinfo latin, deva;
  ASSERT_TRUE(stbtt_InitFont(&latin, font.data(), 0));
  ASSERT_TRUE(stbtt_InitFont(&deva, devanagari::font().data(), 0));
  for (int slot = 0; slot < TextLayout::slotCount(); ++slot)
    inked[std::size_t(slot)] =
        slot < TextLayout::kCharCount
            ? !stbtt_IsGlyphEmpty(&latin,
                                  stbtt_FindGlyphIndex(&latin, int(TextLayout::character(slot))))
            : !stbtt_IsGlyphEmpty(
                  &deva, devanagari::glyphIds()[std::size_t(slot - TextLayout::kCharCount)]);
  for (const float scale : {1.0f, 1.5f, 2.0f}) {
    const Atlas a = buildAtlas(font, devanagari::font(), scale);
    ASSERT_TRUE(a.text) << scale;
    EXPECT_FLOAT_EQ(a.text->bakePx(), Atlas::kFontBakePx * scale);
    EXPECT_EQ(a.size, int(Atlas::kSize * scale));
    EXPECT_EQ(a.regions.size(), content::uiPictures().size()) << scale;
    for (int slot = 0; slot < TextLayout::slotCount(); ++slot) {
      const Glyph& g = a.glyphs[std::size_t(slot)];
      EXPECT_EQ(g.x1 > g.x0 && g.y1 > g.y0, inked[std::size_t(slot)])
          << "slot " << slot << " at " << scale;
    }
  }
  // A screen of more pixels per UI unit bakes larger, up to twice.
  EXPECT_EQ(fontScaleFor(0.75f), 1);
  EXPECT_EQ(fontScaleFor(1), 1);
  EXPECT_EQ(fontScaleFor(1.08f), 1.5f);
  EXPECT_EQ(fontScaleFor(1.625f), 1.5f);  // a 390-wide phone at 3 device pixels
  EXPECT_EQ(fontScaleFor(1.79f), 2);      // a 430-wide one
  EXPECT_EQ(fontScaleFor(4), 2);
}

}  // namespace
}  // namespace interactive
