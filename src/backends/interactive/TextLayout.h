#pragma once
// One line of UI text in the baked font: how wide it is at a size, and the size at which it
// fits a width. No GL here, so the renderer draws and the tests measure with the same numbers.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "backends/interactive/DevanagariWords.h"

namespace interactive {

// The one UI font (Debian's fonts-dejavu-core).
inline constexpr const char* kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextLayout {
 public:
  // The baked characters: printable ASCII, Latin-1's letters and signs, and the two
  // ligatures French writes (what English, Spanish, French, German and Dutch need), then
  // the glyphs of the shaped Devanagari words (Hindi). Texts are UTF-8; other characters,
  // and Devanagari words that were not shaped, are not drawn and take no room.
  static constexpr int kCharCount = 95 + 96 + 2;
  static int slotCount() { return kCharCount + int(devanagari::glyphIds().size()); }
  // Devanagari is drawn this much larger than the Latin font's em, so its headline stands
  // about as high as a capital letter.
  static constexpr float kDevanagariEmPerBakePx = 1.05f;
  static constexpr std::array<char32_t, 3> kRangeStarts = {32, 160, 0x152};
  static constexpr std::array<char32_t, 3> kRangeEnds = {127, 256, 0x154};
  using Advances = std::array<float, kCharCount>;
  // Where a character sits among the baked ones, or -1.
  static int slot(char32_t c);
  static char32_t character(int slot);
  // The character at `at` in UTF-8 text, moving `at` past it (a malformed byte: U+FFFD).
  static char32_t next(std::string_view text, std::size_t& at);

  // `advances`: each character's advance in pixels of the font baked at `bakePx`.
  TextLayout(const Advances& advances, float bakePx);
  // The advances stb_truetype bakes at `bakePx` from a TrueType file's bytes; none when the
  // bytes are not a font.
  static std::optional<TextLayout> fromTrueType(const std::vector<unsigned char>& ttf,
                                                float bakePx);
  static std::optional<TextLayout> fromFile(const char* path, float bakePx);

  float bakePx() const { return bakePx_; }
  // Each glyph of `text` at `fontSize`, in order: fn(slot, x, y), its pen in pixels from the
  // start of the line (y up). Returns the line's width.
  template <class Fn>
  float place(std::string_view text, float fontSize, Fn&& fn) const;
  float width(std::string_view text, float fontSize) const;
  // `fontSize` when the text fits `maxWidth`, else the smaller size at which it just fits
  // (0 when there is no room at all).
  float fitSize(std::string_view text, float fontSize, float maxWidth) const;

 private:
  Advances advances_{};
  float bakePx_ = 1;
  float devanagariPx_ = 1;  // pixels per font unit at bakePx
};

template <class Fn>
float TextLayout::place(std::string_view text, float fontSize, Fn&& fn) const {
  const float k = fontSize / bakePx_;
  float x = 0;  // at bakePx
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = next(text, at);
    if (devanagari::inWord(c)) {
      for (std::size_t probe = at; probe < text.size() && devanagari::inWord(next(text, probe));)
        at = probe;
      for (const devanagari::ShapedGlyph& g : devanagari::find(text.substr(start, at - start))) {
        fn(kCharCount + g.glyph, (x + g.dx * devanagariPx_) * k, g.dy * devanagariPx_ * k);
        x += g.advance * devanagariPx_;
      }
    } else if (const int i = slot(c); i >= 0) {
      fn(i, x * k, 0.0f);
      x += advances_[std::size_t(i)];
    }
  }
  return x * k;
}

}  // namespace interactive
