/*
 * Packs the font's glyphs and the UI pictures into one square RGBA image and remembers where each
 * went. buildAtlas() fills the pixels and the lookup tables once; region(), frame() and
 * glyphRegion() then turn a name or glyph into texture coordinates. What is missing degrades
 * rather than fails: an unknown picture gets the white region, and without a usable font `text`
 * stays empty.
 */
#include "backends/interactive/Atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "content/Pictures.h"

namespace interactive {

namespace {

constexpr int kFontBitmapW = 1024, kFontBitmapH = 512;

// Half-texel inset so linear filtering never bleeds from a neighbour.
TexRect regionOf(int ox, int oy, int w, int h) {
  // A 64-pixel picture at ox = 0 gets u from 0.5/1024 to 63.5/1024, the centres of its first and
  // last texels.
  const float s = 1.0f / Atlas::kSize;
  return TexRect{(ox + 0.5f) * s, (oy + 0.5f) * s, (ox + w - 0.5f) * s, (oy + h - 0.5f) * s};
}

}  // namespace

TexRect Atlas::region(const std::string& picture) const {
  if (picture.empty()) return white;
  auto it = regions.find(picture);
  return it == regions.end() ? white : it->second;
}

const FrameRegion* Atlas::frame(const std::string& picture) const {
  if (frames.empty() || picture.empty()) return nullptr;
  auto it = frames.find(picture);
  // Points into `frames`, so it is valid only while this atlas and that entry exist.
  return it == frames.end() ? nullptr : &it->second;
}

TexRect Atlas::glyphRegion(const Glyph& g) const {
  const float s = 1.0f / kSize;
  return TexRect{(fontX + g.x0) * s, (fontY + g.y1) * s, (fontX + g.x1) * s, (fontY + g.y0) * s};
}

std::vector<unsigned char> readUiFont() {
  std::ifstream f(kUiFontPath, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), {});
  if (ttf.empty())
    std::fprintf(stderr, "dragflick: warning: font %s not found; labels are not drawn\n",
                 kUiFontPath);
  return ttf;
}

Atlas buildAtlas(std::span<const unsigned char> ttf) {
  Atlas a;
  a.rgba.assign(std::size_t(Atlas::kSize) * Atlas::kSize * 4, 0);
  int x = 0, y = 0, rowH = 0;
  // Fills rows from left to right with two texels between neighbours, and starts a new row above
  // the tallest item when the width runs out. The font is 1024 wide, so 0 + 1024 + 2 already
  // overflows and it lands at y = 2; the first picture after it starts at 2 + 512 + 2 = 516.
  // Returns false when the item would pass the last row.
  auto place = [&](int w, int h, int& ox, int& oy) {
    if (x + w + 2 > Atlas::kSize) x = 0, y += rowH + 2, rowH = 0;
    ox = x, oy = y;
    x += w + 2, rowH = std::max(rowH, h);
    return oy + h <= Atlas::kSize;
  };
  // Font first: an alpha bitmap, white where the glyphs are.
  if (!ttf.empty()) {
    std::vector<unsigned char> bitmap(std::size_t(kFontBitmapW) * kFontBitmapH);
    std::array<stbtt_bakedchar, TextLayout::kCharCount> baked{};
    // stb returns a positive value only when all the characters fitted, so a partial bake counts
    // as no font. place() comes second so that a failed bake takes no room from the pictures.
    if (stbtt_BakeFontBitmap(ttf.data(), 0, Atlas::kFontBakePx, bitmap.data(), kFontBitmapW,
                             kFontBitmapH, TextLayout::kFirstChar, TextLayout::kCharCount,
                             baked.data()) > 0 &&
        place(kFontBitmapW, kFontBitmapH, a.fontX, a.fontY)) {
      for (int j = 0; j < kFontBitmapH; ++j)
        for (int i = 0; i < kFontBitmapW; ++i) {
          std::uint8_t* d = &a.rgba[(std::size_t(a.fontY + j) * Atlas::kSize + a.fontX + i) * 4];
          d[0] = d[1] = d[2] = 255, d[3] = bitmap[std::size_t(j) * kFontBitmapW + i];
        }
      TextLayout::Advances advances{};
      for (std::size_t i = 0; i < baked.size(); ++i) {
        const stbtt_bakedchar& b = baked[i];
        a.glyphs[i] = {float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff};
        advances[i] = b.xadvance;
      }
      a.text.emplace(advances, Atlas::kFontBakePx);
    }
  }
  for (const auto& id : content::uiPictures()) {
    const content::Picture p = content::makePicture(id);
    int ox, oy;
    if (!place(p.width, p.height, ox, oy)) {
      std::fprintf(stderr, "dragflick: warning: the UI atlas is full; %s is drawn plain\n",
                   id.c_str());
      continue;
    }
    for (int j = 0; j < p.height; ++j)
      std::copy_n(&p.rgba[std::size_t(j) * p.width * 4], p.width * 4,
                  &a.rgba[(std::size_t(oy + j) * Atlas::kSize + ox) * 4]);
    a.regions[id] = regionOf(ox, oy, p.width, p.height);
    if (const content::Frame f = content::pictureFrame(id); f.corner > 0) {
      // No half-texel inset here, as the inner edges border the picture's own texels. A corner of
      // 12 in a 64-pixel width gives 12 to 52.
      const float s = 1.0f / Atlas::kSize;
      a.frames[id] = {{(ox + f.corner) * s, (oy + f.corner) * s, (ox + p.width - f.corner) * s,
                       (oy + p.height - f.corner) * s},
                      float(f.corner),
                      float(f.margin),
                      f.pill};
    }
  }
  // Read after the loop, which is what places the picture; region() falls back to it.
  a.white = a.regions["white"];
  return a;
}

}  // namespace interactive
