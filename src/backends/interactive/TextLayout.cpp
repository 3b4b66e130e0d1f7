/*
 * Turns UTF-8 text into slots of the baked glyphs and measures a line of them. A decoded character
 * finds its slot by its place in the ranges laid end to end; a Devanagari word is looked up whole
 * in a sorted table. Widths come from the same walk over the text that drawing uses, so a size
 * chosen here still fits when the line is drawn.
 */
#include "backends/interactive/TextLayout.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace interactive {

// The ranges are numbered without gaps: 'A' (65) is 65 - 32 = 33, and é (233) is 95 + (233 - 160)
// = 168.
int TextLayout::slot(char32_t c) {
  int base = 0;
  for (std::size_t r = 0; r < kRangeStarts.size(); ++r) {
    if (c >= kRangeStarts[r] && c < kRangeEnds[r]) return base + int(c - kRangeStarts[r]);
    base += int(kRangeEnds[r] - kRangeStarts[r]);
  }
  return -1;
}

// The inverse of slot(): 168 is past the first range, so 168 - 95 = 73 gives 160 + 73 = 233. A
// slot past the last range gives 0.
char32_t TextLayout::character(int slot) {
  for (std::size_t r = 0; r < kRangeStarts.size(); ++r) {
    const int n = int(kRangeEnds[r] - kRangeStarts[r]);
    if (slot < n) return kRangeStarts[r] + char32_t(slot);
    slot -= n;
  }
  return 0;
}

// `at` must be inside the text. At least one byte is consumed, so a loop over the text ends even
// on malformed input.
char32_t TextLayout::next(std::string_view s, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(at++);
  if (b < 0x80) return b;
  const int more = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  // Keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9,
  // é.
  char32_t c = b & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    // The byte that breaks the sequence is not consumed, so it is read next as a character of its
    // own.
    if (at >= s.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(at++) & 0x3F);
  }
  return c;
}

// The binary search needs words() sorted by text. An unknown word gives an empty span, which
// place() walks without drawing.
std::span<const devanagari::ShapedGlyph> devanagari::find(std::string_view word) {
  const auto all = words();
  const auto it =
      std::lower_bound(all.begin(), all.end(), word,
                       [](const ShapedWord& w, std::string_view t) { return w.text < t; });
  if (it == all.end() || it->text != word) return {};
  return glyphs().subspan(it->first, it->count);
}

// place() divides by bakePx_, hence the 1 for a size that is not positive. devanagariPx_ reads
// bakePx_, so that member must stay declared first.
TextLayout::TextLayout(const Advances& advances, float bakePx)
    : advances_(advances),
      bakePx_(bakePx > 0 ? bakePx : 1),
      devanagariPx_(bakePx_ * kDevanagariEmPerBakePx / float(devanagari::kUnitsPerEm)) {}

std::optional<TextLayout> TextLayout::fromTrueType(const std::vector<unsigned char>& ttf,
                                                   float bakePx) {
  stbtt_fontinfo font;
  // stb_truetype reads the tables at the offsets the file names; a file too short for its
  // header is refused before it looks.
  if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(ttf.data(), 0) != 0 ||
      !stbtt_InitFont(&font, ttf.data(), 0))
    return std::nullopt;
  // The same scale and advances as stbtt_BakeFontBitmap.
  const float scale = stbtt_ScaleForPixelHeight(&font, bakePx);
  Advances advances{};
  for (int i = 0; i < kCharCount; ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, stbtt_FindGlyphIndex(&font, int(character(i))), &advance,
                           &bearing);
    advances[std::size_t(i)] = scale * float(advance);
  }
  return TextLayout(advances, bakePx);
}

// A file that cannot be opened leaves the bytes empty, and the length check in fromTrueType() then
// gives none.
std::optional<TextLayout> TextLayout::fromFile(const char* path, float bakePx) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), {});
  return fromTrueType(ttf, bakePx);
}

float TextLayout::width(std::string_view text, float fontSize) const {
  return place(text, fontSize, [](int, float, float) {});
}

// Width grows in proportion to size, so one division is enough: 200 wide at size 40 in a room of
// 150 gives 40 * 150 / 200 = 30.
float TextLayout::fitSize(std::string_view text, float fontSize, float maxWidth) const {
  if (maxWidth <= 0) return 0;
  const float w = width(text, fontSize);
  return w > maxWidth ? fontSize * maxWidth / w : fontSize;
}

}  // namespace interactive
