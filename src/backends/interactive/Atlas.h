#pragma once
// Every UI picture and the font in one texture, so the whole UI is one draw call. Built on
// the CPU at start-up; the renderer uploads `rgba` as it stands.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/interactive/TextLayout.h"
#include "backends/interactive/Vertex.h"

namespace interactive {

// One character as baked: its box in the font bitmap (pixels, rows top-down)
// and where that box sits from the pen (yoff, up from the baseline, is negative).
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float xoff = 0, yoff = 0;
};

// A picture drawn in nine pieces (content::Frame): the part of its region inside the corners,
// and the corner and margin in reference pixels.
struct FrameRegion {
  TexRect inner;
  float corner = 0, margin = 0;
  bool pill = false;
};

struct Atlas {
  // At a font scale of 1: a square this many pixels wide, the font baked this many pixels
  // high. A screen with more pixels to a UI unit bakes the font larger, in a larger atlas.
  static constexpr int kSize = 1024;
  static constexpr float kFontBakePx = 56;
  int size = kSize;
  std::vector<std::uint8_t> rgba;  // size x size, rows bottom-up as GL takes them
  std::unordered_map<std::string, TexRect> regions;
  std::unordered_map<std::string, FrameRegion> frames;  // the pictures drawn in nine pieces
  TexRect white;
  std::vector<Glyph> glyphs = std::vector<Glyph>(std::size_t(TextLayout::slotCount()));
  std::optional<TextLayout> text;  // measures with the baked advances; none: no font
  int fontX = 0, fontY = 0;        // where the font's bitmap sits

  // An unknown or empty picture draws plain.
  TexRect region(const std::string& picture) const;
  const FrameRegion* frame(const std::string& picture) const;
  // The baked bitmap is top-down, the atlas rows bottom-up: v runs from the glyph's bottom.
  TexRect glyphRegion(const Glyph& g) const;
};

// The fonts (TrueType files' bytes: the Latin one, without which labels are not drawn, and
// the Devanagari one, without which Hindi words take their room but are not drawn) and the
// UI's pictures; those only the scene uses (pitch, stands, kits, faces) are not in it.
// `fontScale` (1, 1.5 or 2: fontScaleFor) multiplies the baked size and the atlas's side.
Atlas buildAtlas(std::span<const unsigned char> font,
                 std::span<const unsigned char> devanagariFont = devanagari::font(),
                 float fontScale = 1);
// The font scale for a screen of `pixelsPerUnit` drawable pixels to a UI unit: the font is
// baked at about the size it is drawn at, so text on a phone's dense screen stays sharp.
float fontScaleFor(float pixelsPerUnit);
// The system's DejaVu Sans Bold (kUiFontPath); empty, with a warning on stderr, if missing.
std::vector<unsigned char> readUiFont();

}  // namespace interactive
