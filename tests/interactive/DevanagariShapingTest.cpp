// Hindi is drawn from runs HarfBuzz shaped when the game was built: every Devanagari word the
// game shows has its run, and the glyphs laid out for a text are HarfBuzz's own, in its order
// and at its offsets (a vowel sign before its consonant, half forms, reph, marks above and
// below), also for texts composed at run time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/interactive/DevanagariWords.h"
#include "backends/interactive/TextLayout.h"
#include "content/Strings.h"

#if DRAGFLICK_HAVE_HARFBUZZ
#include <hb.h>
#endif

namespace interactive {
namespace {

using content::Language;

// The Devanagari words of a text, cut where TextLayout cuts them.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  bool inside = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const bool deva = devanagari::inWord(TextLayout::next(text, at));
    if (deva && !inside) words.emplace_back();
    if (deva) words.back().append(text.substr(start, at - start));
    inside = deva;
  }
  return words;
}

TEST(DevanagariShaping, EveryHindiWordTheGameShowsIsShaped) {
  std::vector<std::string> texts;
  for (const content::Translation& t : content::table(Language::Hindi)) texts.emplace_back(t.text);
  for (int l = 0; l < content::kLanguageCount; ++l)
    texts.emplace_back(content::languageName(Language(l)));
  int words = 0;
  for (const std::string& text : texts)
    for (const std::string& word : wordsOf(text)) {
      EXPECT_FALSE(devanagari::find(word).empty())
          << '"' << word << "\" (in \"" << text << "\") has no shaped run: run "
          << "scripts/shape-hindi.py";
      ++words;
    }
  EXPECT_GT(words, 100);
  EXPECT_TRUE(devanagari::find("\xe0\xa4\x95\xe0\xa4\x95\xe0\xa4\x95").empty());  // no such word
}

#if DRAGFLICK_HAVE_HARFBUZZ
constexpr const char* kNotoPath = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf";

struct HbGlyph {
  unsigned id;
  int x, y;  // pen plus offset, font units
};

class HarfBuzz : public ::testing::Test {
 protected:
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(kNotoPath);
  hb_face_t* face = blob ? hb_face_create(blob, 0) : nullptr;
  hb_font_t* font = face ? hb_font_create(face) : nullptr;

  void SetUp() override {
    if (!font) GTEST_SKIP() << kNotoPath << " is not installed";
    const int upem = int(hb_face_get_upem(face));
    hb_font_set_scale(font, upem, upem);
    ASSERT_EQ(upem, devanagari::kUnitsPerEm);
  }
  void TearDown() override {
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }

  std::vector<HbGlyph> shape(std::string_view text) const {
    hb_buffer_t* b = hb_buffer_create();
    hb_buffer_add_utf8(b, text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b, HB_SCRIPT_DEVANAGARI);
    hb_buffer_set_language(b, hb_language_from_string("hi", -1));
    hb_shape(font, b, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, nullptr);
    std::vector<HbGlyph> out;
    int pen = 0;
    for (unsigned i = 0; i < n; ++i) {
      out.push_back({info[i].codepoint, pen + pos[i].x_offset, pos[i].y_offset});
      pen += pos[i].x_advance;
    }
    hb_buffer_destroy(b);
    return out;
  }
};

// The glyphs the renderer lays out for a text, positions in font units: Latin characters
// are given no width, so the Devanagari words follow one another.
struct Laid {
  std::vector<HbGlyph> devanagari;
  std::vector<int> latin;  // slots
};
Laid laidOut(std::string_view text) {
  const TextLayout layout(TextLayout::Advances{}, 56);
  const float unitsSize = 56 / (56 * TextLayout::kDevanagariEmPerBakePx / devanagari::kUnitsPerEm);
  Laid out;
  layout.place(text, unitsSize, [&](int slot, float x, float y) {
    if (slot < TextLayout::kCharCount) return out.latin.push_back(slot);
    out.devanagari.push_back({devanagari::glyphIds()[std::size_t(slot - TextLayout::kCharCount)],
                              int(std::lround(x)), int(std::lround(y))});
  });
  return out;
}

TEST_F(HarfBuzz, TextsAreLaidOutAsHarfBuzzShapesThem) {
  std::string scratch;
  auto hindi = [&](const char* english) {
    return std::string(content::localized(english, Language::Hindi, scratch));
  };
  const std::string texts[] = {
      std::string(content::languageName(Language::Hindi)),  // i sign before, half na
      hindi("FIELD HOCKEY IN A SWIPE"),                     // nukta, half la, o sign, conjunct sva
      hindi("Choose a Competition"),    // pra: ra below, i sign before ta and ga
      hindi("Champions Trophy"),        // ai sign, anusvara above
      hindi("PLEASE TRY AGAIN LATER"),  // vocalic r below, sha, half forms
      hindi("NOT ENOUGH MEDALS"),       // reph above, half pa, anusvara
      hindi("India's turn"),            // composed: a country in a pattern
      hindi("India Tour 2019"),         // composed: the year stays Latin
      hindi("Round 3"),
  };
  for (const std::string& text : texts) {
    std::vector<HbGlyph> expected;
    int pen = 0;
    for (const std::string& word : wordsOf(text)) {
      const auto shaped = shape(word);
      for (const HbGlyph& g : shaped) expected.push_back({g.id, pen + g.x, g.y});
      const auto whole = devanagari::find(word);
      for (const auto& g : whole) pen += g.advance;
    }
    const Laid laid = laidOut(text);
    ASSERT_EQ(laid.devanagari.size(), expected.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(laid.devanagari[i].id, expected[i].id) << text << " #" << i;
      EXPECT_NEAR(laid.devanagari[i].x, expected[i].x, 1) << text << " #" << i;
      EXPECT_NEAR(laid.devanagari[i].y, expected[i].y, 1) << text << " #" << i;
    }
    // Everything else (spaces, digits, signs) comes from the Latin font, in order.
    std::vector<int> latin;
    bool spacesOnly = true;
    for (std::size_t at = 0; at < text.size();)
      if (const char32_t ch = TextLayout::next(text, at); !devanagari::inWord(ch))
        latin.push_back(TextLayout::slot(ch)), spacesOnly &= ch == ' ';
    EXPECT_EQ(laid.latin, latin) << text;
    // Shaping word by word is shaping the whole text: nothing reaches across a space.
    if (spacesOnly) {
      std::vector<unsigned> ids, wholeIds;
      for (const HbGlyph& g : expected) ids.push_back(g.id);
      const unsigned space = shape(" ").front().id;
      for (const HbGlyph& g : shape(text))
        if (g.id != space) wholeIds.push_back(g.id);
      EXPECT_EQ(wholeIds, ids) << text;
    }
  }
}

TEST_F(HarfBuzz, EveryShapedRunIsHarfBuzzsOwn) {
  for (const devanagari::ShapedWord& w : devanagari::words()) {
    const auto expected = shape(w.text);
    const auto run = devanagari::glyphs().subspan(w.first, w.count);
    ASSERT_EQ(run.size(), expected.size()) << w.text;
    int pen = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
      EXPECT_EQ(devanagari::glyphIds()[run[i].glyph], expected[i].id) << w.text << " #" << i;
      EXPECT_EQ(pen + run[i].dx, expected[i].x) << w.text << " #" << i;
      EXPECT_EQ(run[i].dy, expected[i].y) << w.text << " #" << i;
      pen += run[i].advance;
    }
  }
}
#endif

}  // namespace
}  // namespace interactive
