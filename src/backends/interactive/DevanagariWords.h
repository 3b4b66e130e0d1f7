#pragma once
// Every Devanagari word the game can show, shaped at build time (scripts/shape-hindi.py runs
// HarfBuzz over the texts in src/content), so neither the window nor the page carries a
// shaper: a word is drawn as the glyphs HarfBuzz chose, where HarfBuzz put them.
#include <cstdint>
#include <span>
#include <string_view>

namespace interactive::devanagari {

// One glyph of a shaped word, in the font's units (y up): `glyph` indexes glyphIds().
struct ShapedGlyph {
  std::uint16_t glyph;
  std::int16_t advance, dx, dy;
};

// A word and its glyphs, glyphs()[first, first + count).
struct ShapedWord {
  std::string_view text;
  std::uint16_t first, count;
};

extern const int kUnitsPerEm;
// The font's glyph ids that the words use, in the order they are baked.
std::span<const std::uint16_t> glyphIds();
std::span<const ShapedGlyph> glyphs();
// Sorted by their UTF-8 bytes.
std::span<const ShapedWord> words();

// The characters a word is made of (the script's block and the joiners); a word ends at any
// other character, as the generator cuts them.
inline bool inWord(char32_t c) {
  return (c >= 0x900 && c < 0x980) || c == 0x200C || c == 0x200D;
}
// The word's glyphs; empty for a word that was not shaped.
std::span<const ShapedGlyph> find(std::string_view word);

// The font, cut down to those glyphs (Noto Sans Devanagari Bold, SIL Open Font License).
std::span<const unsigned char> font();

}  // namespace interactive::devanagari
