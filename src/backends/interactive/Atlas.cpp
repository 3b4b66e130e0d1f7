/*
 * Packs the font's glyphs and the UI pictures into one RGBA square and answers where each landed.
 * buildAtlas bakes both fonts into a half-height bitmap, places it first, then lays the pictures
 * in rows above it and notes their texture coordinates. The lookups afterwards only read what was
 * stored, falling back to the white region or to null. A font or picture that cannot be had or
 * does not fit costs a warning and its own drawing, not the rest of the atlas.
 */
#include "backends/interactive/Atlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "content/Pictures.h"

namespace interactive {

namespace {

// Half-texel inset so linear filtering never bleeds from a neighbour.
TexRect regionOf(int size, int ox, int oy, int w, int h) {
  // A 10-pixel-wide picture at ox 0 in a 1024 atlas spans u from 0.5/1024 to 9.5/1024, the centres
  // of its first and last texels.
  const float s = 1.0f / float(size);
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
  return it == frames.end() ? nullptr : &it->second;
}

TexRect Atlas::glyphRegion(const Glyph& g) const {
  const float s = 1.0f / float(size);
  return TexRect{(fontX + g.x0) * s, (fontY + g.y1) * s, (fontX + g.x1) * s, (fontY + g.y0) * s};
}

std::vector<unsigned char> readUiFont() {
  std::ifstream f(kUiFontPath, std::ios::binary);
  // A file that will not open reads as no bytes, so missing and empty files both end in the
  // warning and an empty vector, which buildAtlas takes as no font.
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), {});
  if (ttf.empty())
    std::fprintf(stderr, "dragflick: warning: font %s not found; labels are not drawn\n",
                 kUiFontPath);
  return ttf;
}

namespace {

// The shaped words' glyphs, by glyph id, packed after the Latin ones at the scale
// TextLayout measures them with. False where the font or the room is missing.
bool packDevanagari(stbtt_pack_context& pack, std::span<const unsigned char> ttf, float bakePx,
                    unsigned char* bitmap, int bitmapW, Atlas& a) {
  stbtt_fontinfo font;
  // stbtt_InitFont is given no length, so data too short for a TrueType header must be turned away
  // before it reads.
  if (ttf.size() < 12 || !stbtt_InitFont(&font, ttf.data(), 0)) return false;
  // This scale maps the em square to pixels, while the Latin range's positive font_size is an
  // ascent-to-descent height; the constant converts between the two.
  const float s =
      stbtt_ScaleForMappingEmToPixels(&font, bakePx * TextLayout::kDevanagariEmPerBakePx);
  const auto ids = devanagari::glyphIds();
  std::vector<stbrp_rect> rects(ids.size());
  std::vector<std::array<int, 2>> offsets(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&font, ids[i], s, s, &x0, &y0, &x1, &y1);
    rects[i] = {};
    rects[i].w = x1 - x0 + 1, rects[i].h = y1 - y0 + 1;  // the pack's one pixel of padding
    offsets[i] = {x0, y0};
  }
  stbtt_PackFontRangesPackRects(&pack, rects.data(), int(rects.size()));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const stbrp_rect& r = rects[i];
    // Slots filled before the first glyph without room keep their glyphs; the later ones keep
    // their zero boxes.
    if (!r.was_packed) return false;
    const int w = r.w - 1, h = r.h - 1;
    stbtt_MakeGlyphBitmap(&font, bitmap + std::size_t(r.y) * bitmapW + r.x, w, h, bitmapW, s, s,
                          ids[i]);
    a.glyphs[std::size_t(TextLayout::kCharCount) + i] = {
        float(r.x),     float(r.y),           float(r.x + w),
        float(r.y + h), float(offsets[i][0]), float(offsets[i][1])};
  }
  return true;
}

}  // namespace

float fontScaleFor(float pixelsPerUnit) {
  // Scales go in steps: 1 pixel a unit gives 1, 1.3 and 1.75 both give 1.5, and 2.6 gives 2.
  return pixelsPerUnit <= 1 ? 1 : pixelsPerUnit <= 1.75f ? 1.5f : 2;
}

Atlas buildAtlas(std::span<const unsigned char> ttf, std::span<const unsigned char> devanagariFont,
                 float fontScale) {
  Atlas a;
  fontScale = std::clamp(fontScale, 1.0f, 2.0f);
  a.size = int(float(Atlas::kSize) * fontScale);
  const float bakePx = Atlas::kFontBakePx * fontScale;
  const int bitmapW = a.size, bitmapH = a.size / 2;
  a.rgba.assign(std::size_t(a.size) * a.size * 4, 0);
  int x = 0, y = 0, rowH = 0;
  // Fills rows left to right with two pixels between neighbours, and opens a new row when the
  // width runs out. At size 1024 the 1024x512 font bitmap wraps at once and lands at y = 2, so the
  // first picture starts at y = 2 + 512 + 2 = 516. A refused box still moves the cursor: smaller
  // pictures may yet fit in that row, but any later row starts too high.
  auto place = [&](int w, int h, int& ox, int& oy) {
    if (x + w + 2 > a.size) x = 0, y += rowH + 2, rowH = 0;
    ox = x, oy = y;
    x += w + 2, rowH = std::max(rowH, h);
    return oy + h <= a.size;
  };
  // Font first: an alpha bitmap, white where the glyphs are.
  if (!ttf.empty()) {
    std::vector<unsigned char> bitmap(std::size_t(bitmapW) * bitmapH);
    std::array<int, TextLayout::kCharCount> characters{};
    for (int i = 0; i < TextLayout::kCharCount; ++i)
      characters[std::size_t(i)] = int(TextLayout::character(i));
    std::array<stbtt_packedchar, TextLayout::kCharCount> baked{};
    stbtt_pack_range range{};
    range.font_size = bakePx;
    range.array_of_unicode_codepoints = characters.data();
    range.num_chars = TextLayout::kCharCount;
    range.chardata_for_range = baked.data();
    stbtt_pack_context pack;
    bool packed = stbtt_PackBegin(&pack, bitmap.data(), bitmapW, bitmapH, 0, 1, nullptr);
    if (packed) {
      packed = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1) != 0;
      if (packed && !packDevanagari(pack, devanagariFont, bakePx, bitmap.data(), bitmapW, a))
        std::fprintf(stderr, "dragflick: warning: no Devanagari glyphs; Hindi is not drawn\n");
      stbtt_PackEnd(&pack);
    }
    // place runs only when packing worked, so without a font the pictures get its half as well,
    // and `text` stays unset.
    if (packed && place(bitmapW, bitmapH, a.fontX, a.fontY)) {
      for (int j = 0; j < bitmapH; ++j)
        for (int i = 0; i < bitmapW; ++i) {
          std::uint8_t* d = &a.rgba[(std::size_t(a.fontY + j) * a.size + a.fontX + i) * 4];
          // The colour is white even where alpha is 0, so filtering at a glyph's edge blends no
          // dark fringe into it.
          d[0] = d[1] = d[2] = 255, d[3] = bitmap[std::size_t(j) * bitmapW + i];
        }
      TextLayout::Advances advances{};
      for (std::size_t i = 0; i < baked.size(); ++i) {
        const stbtt_packedchar& b = baked[i];
        a.glyphs[i] = {float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff};
        advances[i] = b.xadvance;
      }
      a.text.emplace(advances, bakePx);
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
                  &a.rgba[(std::size_t(oy + j) * a.size + ox) * 4]);
    a.regions[id] = regionOf(a.size, ox, oy, p.width, p.height);
    // The inner edges take no half-texel inset, since the texels on both sides belong to the same
    // picture.
    if (const content::Frame f = content::pictureFrame(id); f.corner > 0) {
      const float s = 1.0f / float(a.size);
      a.frames[id] = {{(ox + f.corner) * s, (oy + f.corner) * s, (ox + p.width - f.corner) * s,
                       (oy + p.height - f.corner) * s},
                      float(f.corner),
                      float(f.margin),
                      f.pill};
    }
  }
  // Has to follow the loop that fills `regions`; region() hands this out for names it does not
  // know.
  a.white = a.regions["white"];
  return a;
}

}  // namespace interactive
