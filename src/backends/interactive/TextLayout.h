#pragma once
// Measuring and placing a line of text with the baked font's metrics: no GL, so captions
// can be checked against their buttons anywhere.
#include <array>
#include <string_view>

#include "platform/Ui.h"

namespace interactive {

// One printable ASCII character as baked: its box in the font bitmap (pixels, rows top-down),
// where that box sits from the pen (yoff up from the baseline is negative), and the advance.
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float xoff = 0, yoff = 0, xadvance = 0;
};

struct FontMetrics {
  static constexpr char kFirst = 32;  // ' ' .. '~' and DEL are baked, nothing else
  static constexpr int kCount = 96;
  float bakePx = 56;  // the size the glyphs were baked at
  std::array<Glyph, kCount> glyphs{};
  bool ok = false;  // false when the font was missing: nothing is drawn, nothing measured
  const Glyph* find(char c) const {
    const auto i = static_cast<unsigned char>(c);
    return i >= unsigned(kFirst) && i < unsigned(kFirst + kCount) ? &glyphs[i - kFirst] : nullptr;
  }
};

// Width in reference pixels at `scale` times the baked size; characters outside the font
// take no room.
float textWidth(const FontMetrics& font, std::string_view text, float scale);

// The scale a label is drawn at: its font size, or smaller where the text would spill out
// of `maxWidth`.
float fitScale(const FontMetrics& font, std::string_view text, float fontSize, float maxWidth);

// Where each glyph of a label goes in `rect` (shrunk to fit, aligned, centred vertically).
struct PlacedGlyph {
  float x0, y0, x1, y1;  // reference pixels, y up
  const Glyph* glyph;
};
template <class Sink>
void layoutText(const FontMetrics& font, const platform::Rect& rect, std::string_view text,
                float fontSize, platform::Label::Align align, Sink&& sink) {
  if (!font.ok || text.empty()) return;
  const float scale = fitScale(font, text, fontSize, rect.w);
  const float w = textWidth(font, text, scale);
  using Align = platform::Label::Align;
  float x = align == Align::Left    ? rect.x
            : align == Align::Right ? rect.x + rect.w - w
                                    : rect.x + (rect.w - w) / 2;
  const float baseline = rect.y + rect.h / 2 - font.bakePx * scale * 0.35f;
  for (char ch : text) {
    const Glyph* g = font.find(ch);
    if (!g) continue;
    const float gx0 = x + g->xoff * scale, gx1 = gx0 + (g->x1 - g->x0) * scale;
    const float gy1 = baseline - g->yoff * scale, gy0 = gy1 - (g->y1 - g->y0) * scale;
    sink(PlacedGlyph{gx0, gy0, gx1, gy1, g});
    x += g->xadvance * scale;
  }
}

}  // namespace interactive
