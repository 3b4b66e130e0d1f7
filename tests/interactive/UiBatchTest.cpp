// The UI's triangles, worked out without GL: the clock's radial fill, bars that fill, labels
// that shrink to fit their box, and the order widgets are drawn in.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/interactive/UiBatch.h"
#include "platform/Engine.h"

namespace interactive {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Label;
using platform::Rect;

constexpr TexRect kPic{0.25f, 0.5f, 0.75f, 1.0f};

// An atlas with one picture and a font whose every glyph is 20x40 pixels, 28 apart (at the
// baked size of 56).
Atlas testAtlas() {
  Atlas a;
  a.white = {0, 0, 0.01f, 0.01f};
  a.regions["pic"] = kPic;
  for (Glyph& g : a.glyphs) g = {0, 0, 20, 40, 2, -40};
  TextLayout::Advances advances{};
  advances.fill(28);
  a.text.emplace(advances, Atlas::kFontBakePx);
  return a;
}

struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Bounds boundsOf(const std::vector<Vertex>& v) {
  Bounds b;
  for (const Vertex& p : v)
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x),
    b.y1 = std::max(b.y1, p.y);
  return b;
}
float areaOf(const std::vector<Vertex>& v) {
  float s = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3)
    s += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                  (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
         2;
  return s;
}

TEST(UiBatch, RadialFillRunsClockwiseFromTheTopAndMapsThePictureOntoIt) {
  const Atlas atlas = testAtlas();
  const Rect rc{100, 200, 80, 60};
  struct Case {
    float amount, area;  // the share of the rect covered
  };
  // At whole eighths the fan's corners fall on the rect's corners, so the share is exact.
  const Case cases[] = {{-0.5f, 0},   {0, 0},         {0.125f, 0.125f}, {0.25f, 0.25f},
                        {0.5f, 0.5f}, {0.75f, 0.75f}, {1, 1},           {1.5f, 1}};
  for (const Case& c : cases) {
    UiBatch ui(atlas);
    Image img;
    img.picture = "pic";
    img.fill = Image::Fill::Radial360;
    img.fillAmount = c.amount;
    ui.addImage(rc, img, {1, 1, 1, 1});
    const auto& v = ui.vertices();
    EXPECT_NEAR(areaOf(v) / (rc.w * rc.h), c.area, 1e-3f) << c.amount;
    for (const Vertex& p : v) {
      EXPECT_NEAR(p.u, kPic.u0 + (kPic.u1 - kPic.u0) * (p.x - rc.x) / rc.w, 1e-4f) << c.amount;
      EXPECT_NEAR(p.v, kPic.v0 + (kPic.v1 - kPic.v0) * (p.y - rc.y) / rc.h, 1e-4f) << c.amount;
    }
    if (c.amount == 0.25f) {  // the top-right quarter: clockwise, not counter-clockwise
      const Bounds b = boundsOf(v);
      EXPECT_NEAR(b.x0, rc.x + rc.w / 2, 1e-3f);
      EXPECT_NEAR(b.y0, rc.y + rc.h / 2, 1e-3f);
    }
  }
}

TEST(UiBatch, BarsFillFromTheirStartAndCutThePictureWithThem) {
  const Atlas atlas = testAtlas();
  const Rect rc{10, 20, 200, 50};
  struct Case {
    Image::Fill fill;
    float amount;
    Bounds rect;  // expected
    float uMax, vMax;
  };
  const Case cases[] = {
      {Image::Fill::Horizontal, 0.3f, {10, 20, 70, 70}, 0.4f, 1.0f},
      {Image::Fill::Vertical, 0.6f, {10, 20, 210, 50}, 0.75f, 0.8f},
      {Image::Fill::Horizontal, 2.0f, {10, 20, 210, 70}, 0.75f, 1.0f},
      {Image::Fill::None, 0.1f, {10, 20, 210, 70}, 0.75f, 1.0f},  // the amount is ignored
  };
  for (const Case& c : cases) {
    UiBatch ui(atlas);
    Image img;
    img.picture = "pic";
    img.fill = c.fill;
    img.fillAmount = c.amount;
    ui.addImage(rc, img, {1, 1, 1, 1});
    const Bounds b = boundsOf(ui.vertices());
    EXPECT_FLOAT_EQ(b.x0, c.rect.x0);
    EXPECT_FLOAT_EQ(b.y0, c.rect.y0);
    EXPECT_FLOAT_EQ(b.x1, c.rect.x1) << int(c.fill) << " " << c.amount;
    EXPECT_FLOAT_EQ(b.y1, c.rect.y1) << int(c.fill) << " " << c.amount;
    float u = 0, v = 0;
    for (const Vertex& p : ui.vertices()) u = std::max(u, p.u), v = std::max(v, p.v);
    EXPECT_NEAR(u, c.uMax, 1e-5f) << int(c.fill) << " " << c.amount;
    EXPECT_NEAR(v, c.vMax, 1e-5f) << int(c.fill) << " " << c.amount;
  }
}

TEST(UiBatch, LabelsShrinkToFitAndAlignInTheirBox) {
  const Atlas atlas = testAtlas();
  struct Case {
    const char* text;
    float fontSize, boxW;
    Label::Align align;
    float x0, x1;  // where the line's advances start and end
    std::size_t glyphs;
  };
  // At size 56 a glyph advances 28; at 28 it advances 14.
  const Case cases[] = {
      {"ABCD", 28, 200, Label::Align::Left, 0, 56, 4},
      {"ABCD", 28, 200, Label::Align::Right, 144, 200, 4},
      {"ABCD", 28, 200, Label::Align::Center, 72, 128, 4},
      {"ABCDEFGHIJ", 56, 140, Label::Align::Center, 0, 140, 10},  // 280 wide: halved
      {"ABCDEFGHIJ", 56, 140, Label::Align::Right, 0, 140, 10},
      {"A\xc3\xa9"
       "B",
       56, 200, Label::Align::Left, 0, 84, 3},  // UTF-8: one glyph for the accented e
      {"A\xe0\xa4\x95"
       "B",
       56, 200, Label::Align::Left, 0, 56, 2},  // outside the font: not drawn, no room
      {"", 56, 200, Label::Align::Left, 0, 0, 0},
  };
  for (const Case& c : cases) {
    UiBatch ui(atlas);
    ui.addText({0, 0, c.boxW, 80}, c.text, c.fontSize, c.align, {1, 1, 1, 1});
    const auto& v = ui.vertices();
    ASSERT_EQ(v.size(), c.glyphs * 6) << c.text;
    if (v.empty()) continue;
    const float scale = atlas.text->fitSize(c.text, c.fontSize, c.boxW) / Atlas::kFontBakePx;
    // A glyph's box starts 2 after its pen and is 20 wide, 40 high (at the baked size).
    EXPECT_NEAR(v.front().x - 2 * scale, c.x0, 1e-3f) << c.text;
    EXPECT_NEAR(v[v.size() - 6].x - 2 * scale + 28 * scale, c.x1, 1e-3f) << c.text;
    const Bounds b = boundsOf(v);
    EXPECT_GE(b.x0, 0) << c.text;
    EXPECT_LE(b.x1, c.boxW + 1e-3f) << c.text;
    EXPECT_GE(b.y0, 0) << c.text;
    EXPECT_LE(b.y1, 80) << c.text;
    EXPECT_NEAR(b.y1 - b.y0, 40 * scale, 1e-3f) << c.text;
  }
  Atlas noFont = testAtlas();
  noFont.text.reset();
  UiBatch ui(noFont);
  ui.addText({0, 0, 100, 50}, "ABC", 40, Label::Align::Center, {1, 1, 1, 1});
  EXPECT_TRUE(ui.vertices().empty());
}

struct UiTreeTest : testing::Test {
  platform::Engine engine;
  Atlas atlas = testAtlas();
  GameObject* canvas = engine.createObject("Canvas");
  UiTreeTest() { canvas->addComponent<platform::Widget>()->rect = {0, 0, 720, 1280}; }
  GameObject* box(GameObject* parent, int order, float red, float alpha = 1) {
    GameObject* o = engine.createObject("box", parent);
    auto* w = o->addComponent<platform::Widget>();
    w->rect = {0, 0, 10, 10};
    w->order = order;
    o->addComponent<Image>()->color = {red, 0, 0, alpha};
    return o;
  }
  // The red byte of each quad, in draw order.
  std::vector<int> reds() {
    UiBatch ui(atlas);
    ui.addTree(*canvas);
    std::vector<int> r;
    for (std::size_t i = 0; i < ui.vertices().size(); i += 6) r.push_back(ui.vertices()[i].r);
    return r;
  }
};

TEST_F(UiTreeTest, ChildrenDrawByOrderWithTiesInHierarchyOrder) {
  box(canvas, 2, 0.4f);
  box(canvas, 0, 0.2f);
  GameObject* mid = box(canvas, 1, 0.6f);
  box(mid, -5, 0.8f);  // on top of its parent whatever its order
  box(canvas, 0, 1.0f);
  EXPECT_EQ(reds(), (std::vector<int>{51, 255, 153, 204, 102}));
}

TEST_F(UiTreeTest, HiddenAndClearWidgetsAreSkippedAndDisabledButtonsDimWhatIsOnThem) {
  GameObject* hidden = box(canvas, 0, 0.2f);
  box(hidden, 0, 0.4f);
  hidden->setActive(false);
  box(canvas, 0, 0.6f, 0);  // fully transparent
  GameObject* button = box(canvas, 0, 1.0f);
  button->addComponent<platform::Button>()->interactable = false;
  box(button, 0, 0.8f);
  EXPECT_EQ(reds(), (std::vector<int>{128, 102}));
}

}  // namespace
}  // namespace interactive
