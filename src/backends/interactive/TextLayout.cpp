/*
 * Measures a line of text by adding up per-character advances taken at one bake size and scaling
 * the sum to the size asked for. The factories fill the advance table from a font, and fitSize
 * relies on width growing in proportion to size.
 */
#include "backends/interactive/TextLayout.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace interactive {

// width divides by the bake size, so zero or less is replaced by 1.
TextLayout::TextLayout(const Advances& advances, float bakePx)
    : advances_(advances), bakePx_(bakePx > 0 ? bakePx : 1) {}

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
    stbtt_GetGlyphHMetrics(&font, stbtt_FindGlyphIndex(&font, kFirstChar + i), &advance, &bearing);
    advances[std::size_t(i)] = scale * float(advance);
  }
  return TextLayout(advances, bakePx);
}

std::optional<TextLayout> TextLayout::fromFile(const char* path, float bakePx) {
  std::ifstream f(path, std::ios::binary);
  // A file that cannot be opened gives no bytes, which the length check in fromTrueType turns into
  // no layout.
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), {});
  return fromTrueType(ttf, bakePx);
}

float TextLayout::width(std::string_view text, float fontSize) const {
  float w = 0;
  // Bytes above 127, as in UTF-8 sequences, add nothing.
  for (unsigned char ch : text)
    if (ch >= kFirstChar && ch < kFirstChar + kCharCount) w += advances_[ch - kFirstChar];
  return w * fontSize / bakePx_;
}

float TextLayout::fitSize(std::string_view text, float fontSize, float maxWidth) const {
  if (maxWidth <= 0) return 0;
  const float w = width(text, fontSize);
  // One division is enough: text 300 wide at size 40 fits 150 at size 20.
  return w > maxWidth ? fontSize * maxWidth / w : fontSize;
}

}  // namespace interactive
