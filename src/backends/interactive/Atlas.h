#pragma once
// Every UI picture and the font in one texture, so the whole UI is one draw call. Built on
// the CPU at start-up; the renderer uploads `rgba` as it stands.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/interactive/TextLayout.h"
#include "backends/interactive/Vertex.h"

namespace interactive {

struct Atlas {
  static constexpr int kSize = 1024;
  std::vector<std::uint8_t> rgba;  // kSize x kSize, rows bottom-up as GL takes them
  std::unordered_map<std::string, TexRect> regions;
  TexRect white;
  FontMetrics font;
  int fontX = 0, fontY = 0;  // where the font's bitmap sits

  // An unknown or empty picture draws plain.
  TexRect region(const std::string& picture) const;
  // The baked bitmap is top-down, the atlas rows bottom-up: v runs from the glyph's bottom.
  TexRect glyphRegion(const Glyph& g) const;
};

// The font (a missing one is reported on stderr, and labels are then not drawn) and the UI's
// pictures; those only the scene uses (pitch, stands, kits, faces) are not in it.
Atlas buildAtlas(const std::string& fontPath);

}  // namespace interactive
