#include "backends/interactive/TextLayout.h"

namespace interactive {

float textWidth(const FontMetrics& font, std::string_view text, float scale) {
  float w = 0;
  for (char ch : text)
    if (const Glyph* g = font.find(ch)) w += g->xadvance * scale;
  return w;
}

float fitScale(const FontMetrics& font, std::string_view text, float fontSize, float maxWidth) {
  float scale = fontSize / font.bakePx;
  const float width = textWidth(font, text, scale);
  if (width > maxWidth && width > 0) scale *= maxWidth / width;
  return scale;
}

}  // namespace interactive
