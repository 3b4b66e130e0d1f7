/*
 * Builds the UI's triangles by walking the widget tree and appending quads to one vertex list.
 * Nothing is sorted afterwards: what is appended later lies above what came before, so a parent
 * precedes its children and the overlay must be added after the tree. Pictures become a plain
 * quad, a cut one, a nine-piece frame or a radial fan, and texts become one quad per visible
 * glyph. The list grows until clear() is called, and the atlas is held by reference, so it must
 * outlive the batch.
 */
#include "backends/interactive/UiBatch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace interactive {

using platform::Color;
using platform::GameObject;
using platform::Rect;

void UiBatch::addQuad(const Rect& r, TexRect t, Color c) {
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  quadInto(vertices_, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, t, c);
}

// The fill is decided before the frame, so a picture with a horizontal or vertical fill is cut as
// a whole and not drawn in nine pieces. A radial fill at 1 goes on to the frame or the plain quad.
void UiBatch::addImage(const Rect& rc, const platform::Image& img, Color c) {
  const TexRect r = atlas_.region(img.picture);
  const float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
  using Fill = platform::Image::Fill;
  if (img.fill == Fill::Horizontal || img.fill == Fill::Vertical) {
    const bool h = img.fill == Fill::Horizontal;
    // The texture is cut by the same share as the rect, so the picture is uncovered rather than
    // squeezed: at 0.25 a 200 wide bar draws 50 wide with the first quarter of its picture.
    TexRect cut = r;
    (h ? cut.u1 : cut.v1) = (h ? r.u0 + (r.u1 - r.u0) * amount : r.v0 + (r.v1 - r.v0) * amount);
    addQuad({rc.x, rc.y, h ? rc.w * amount : rc.w, h ? rc.h : rc.h * amount}, cut, c);
    return;
  }
  if (img.fill == Fill::Radial360 && amount < 1) return addRadial(rc, r, amount, c);
  if (const FrameRegion* f = atlas_.frame(img.picture)) return addFrame(rc, r, *f, c);
  addQuad(rc, r, c);
}

// Nine pieces: the corners keep their size (a pill's scale to half the shorter side, and any
// frame's shrink to fit a small rect), the edges and the middle stretch; the margin, where
// the shadow falls, lies outside the rect.
void UiBatch::addFrame(const Rect& rc, TexRect outer, const FrameRegion& f, Color c) {
  // The scale at which two corners, without their margins, just fill the shorter side. With corner
  // 40 and margin 8, a rect 48 high gives 48 / (2 * 32) = 0.75. At 100 high it gives 1.56, which a
  // pill takes and another frame limits to 1. The floor of 1 keeps the divisor above zero.
  const float fit = std::min(rc.w, rc.h) / (2 * std::max(1.0f, f.corner - f.margin));
  const float s = f.pill ? fit : std::min(1.0f, fit);
  const float m = f.margin * s, k = f.corner * s;
  // Four cut lines across, from the outer edge of the margin inwards. In the 0.75 case m is 6 and
  // k is 30, so the inner two lines of the short side both fall at 24, half of 48; the middle row
  // is then empty and the size check skips it.
  const float xs[4] = {rc.x - m, rc.x - m + k, rc.x + rc.w + m - k, rc.x + rc.w + m};
  const float ys[4] = {rc.y - m, rc.y - m + k, rc.y + rc.h + m - k, rc.y + rc.h + m};
  const float us[4] = {outer.u0, f.inner.u0, f.inner.u1, outer.u1};
  const float vs[4] = {outer.v0, f.inner.v0, f.inner.v1, outer.v1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        addQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                {us[i], vs[j], us[i + 1], vs[j + 1]}, c);
}

// Clockwise from the top, as a clock runs down: a fan from the centre to the rect's edge.
void UiBatch::addRadial(const Rect& rc, TexRect r, float amount, Color c) {
  // A full turn takes 48 triangles and half a turn 24; a very small amount still gets one.
  const int steps = std::max(1, int(48 * amount));
  const float cx = rc.x + rc.w / 2, cy = rc.y + rc.h / 2;
  const Rgba8 k(c);
  auto at = [&](float a) {
    const float dx = std::sin(a), dy = std::cos(a);
    // The larger of the two is at least about 0.7, so this never divides by zero. At 45 degrees
    // both are 0.707, s is 0.707, and each offset becomes 0.5: the corner exactly. Multiplying by
    // the rect's width and height then stretches the square to the rect.
    const float s = 0.5f / std::max(std::abs(dx), std::abs(dy));  // to the square's edge
    return Vertex{cx + dx * s * rc.w,
                  cy + dy * s * rc.h,
                  0,
                  r.u0 + (r.u1 - r.u0) * (0.5f + dx * s),
                  r.v0 + (r.v1 - r.v0) * (0.5f + dy * s),
                  k.r,
                  k.g,
                  k.b,
                  k.a};
  };
  const Vertex centre{cx, cy, 0, (r.u0 + r.u1) / 2, (r.v0 + r.v1) / 2, k.r, k.g, k.b, k.a};
  for (int i = 0; i < steps; ++i) {
    const float a0 = 6.2831853f * amount * i / steps, a1 = 6.2831853f * amount * (i + 1) / steps;
    // These triangles wind clockwise while quadInto() winds its own counter-clockwise, so the
    // batch cannot be drawn with back-face culling on.
    vertices_.insert(vertices_.end(), {centre, at(a0), at(a1)});
  }
}

// Enlarging stops at 0.8 of the rect's height but never makes a text smaller than it was: size 30
// at scale 1.5 becomes 40 in a rect 50 high, and stays 30 in one 30 high.
float UiBatch::scaledSize(float fontSize, float scale, float rectHeight) {
  if (scale <= 1) return fontSize;
  return std::max(fontSize, std::min(fontSize * scale, rectHeight * 0.8f));
}

// One line, shrunk to fit its rect rather than spill, aligned, centred on the rect's middle.
void UiBatch::addText(const Rect& rc, const std::string& english, float fontSize,
                      platform::Label::Align align, Color c) {
  if (!atlas_.text || english.empty()) return;
  const std::string_view text = content::localized(english, language_, scratch_);
  const TextLayout& layout = *atlas_.text;
  // The player's scale is applied first and the fit to the width last, so enlarged text is still
  // held to the rect's width.
  const float size = layout.fitSize(text, scaledSize(fontSize, textScale_, rc.h), rc.w);
  const float scale = size / layout.bakePx();
  const float w = layout.width(text, size);
  using Align = platform::Label::Align;
  const float x = align == Align::Left    ? rc.x
                  : align == Align::Right ? rc.x + rc.w - w
                                          : rc.x + (rc.w - w) / 2;
  // The baseline goes 0.35 of the size below the middle, which centres letters about 0.7 of the
  // size tall: 14 below for size 40.
  const float baseline = rc.y + rc.h / 2 - layout.bakePx() * scale * 0.35f;
  layout.place(text, size, [&](int slot, float px, float py) {
    const Glyph& g = atlas_.glyphs[std::size_t(slot)];
    if (g.x1 <= g.x0) return;  // a space, or a glyph that was not baked
    const float gx0 = x + px + g.xoff * scale, gx1 = gx0 + (g.x1 - g.x0) * scale;
    // yoff counts downwards from the baseline while the UI's y goes up, hence the minus: a yoff of
    // -20 at scale 0.5 puts the glyph's top 10 above the baseline. px and py are already at the
    // final size and are not scaled again.
    const float gy1 = baseline + py - g.yoff * scale, gy0 = gy1 - (g.y1 - g.y0) * scale;
    quadInto(vertices_, {gx0, gy0, 0}, {gx1, gy0, 0}, {gx1, gy1, 0}, {gx0, gy1, 0},
             atlas_.glyphRegion(g), c);
  });
}

// Goes through addImage() and addText(), so an overlay can use a frame picture, and its text is
// translated and enlarged like a label.
void UiBatch::addOverlay(const std::vector<OverlayQuad>& overlay) {
  for (const auto& q : overlay) {
    platform::Image look;
    look.picture = q.picture;
    addImage(q.rect, look, q.color);
    if (!q.text.empty())
      addText(q.rect, q.text, q.fontSize, platform::Label::Align::Center, {1, 1, 1, 1});
  }
}

// `dimmed` and `fade` are copies: changes made here reach this node and what is below it, but not
// its siblings. An inactive node ends the walk for its whole branch.
void UiBatch::addNode(const GameObject& o, bool dimmed, float fade) {
  if (!o.activeInHierarchy()) return;
  if (const auto* b = o.getComponent<platform::Button>(); b && !b->interactable) dimmed = true;
  if (const auto* f = o.getComponent<platform::PanelFadeIn>(); f && f->enabled) {
    const float s = f->shown();
    // Half way in, 0.5 * 1.5 gives 0.75. Multiplying lets a fading panel inside another carry both
    // fades.
    fade *= s * (2 - s);  // eases out: most of the way in at once, the last part slow
  }
  if (const auto* w = o.getComponent<platform::Widget>()) {
    const Rect rc = w->screenRect();
    auto shade = [dimmed, fade](Color c) {
      if (dimmed) c.r *= 0.5f, c.g *= 0.5f, c.b *= 0.5f, c.a *= 0.8f;
      c.a *= fade;
      return c;
    };
    // Fully transparent widgets (layout holders, faded-out texts) cost fill but show nothing.
    if (const auto* img = o.getComponent<platform::Image>();
        img && img->enabled && img->color.a > 0.004f)
      addImage(rc, *img, shade(img->color));
    if (const auto* l = o.getComponent<platform::Label>(); l && l->enabled && l->color.a > 0.004f) {
      if (l->shadow.a > 0) {
        // Six hundredths of the font size, at least 2: size 50 drops 3, size 20 drops 2. The
        // shadow is added before the text so that it lies beneath.
        const float drop = std::max(2.0f, l->fontSize * 0.06f);
        Color s = l->shadow;
        // The shadow takes on the label's own alpha, so a text that fades out does not leave its
        // shadow behind.
        s.a *= l->color.a;
        addText({rc.x + drop * 0.5f, rc.y - drop, rc.w, rc.h}, l->text, l->fontSize, l->align,
                shade(s));
      }
      addText(rc, l->text, l->fontSize, l->align, shade(l->color));
    }
  }
  std::array<const GameObject*, platform::kMaxUiChildren> kids{};
  const int n = platform::childrenInDrawOrder(o, kids);
  for (int i = 0; i < n; ++i) addNode(*kids[std::size_t(i)], dimmed, fade);
}

}  // namespace interactive
