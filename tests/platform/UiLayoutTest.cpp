// Anchored layout: widgets laid out on the 720x1280 reference screen hold to the edges of
// screens of other shapes and keep out of the safe-area margins.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"

using namespace platform;

namespace {

struct Screen {
  const char* name;
  Vec2 size;
  Insets margins;
};

// A phone HUD in miniature: a full-screen layer holding a top bar (with a button hanging at
// its right end), a bottom button and a centred card; a corner button straight on the screen.
struct Layout {
  Engine e;
  Widget* layer = add(nullptr, {}, {});
  Widget* bar = add(layer, {0, 1160, 720, 120}, Anchor::topStretch());
  Widget* pause = add(bar, {616, -96, 84, 84}, Anchor::right());
  Widget* play = add(layer, {185, 170, 350, 120}, Anchor::bottom());
  Widget* card = add(layer, {110, 440, 500, 420}, Anchor::center());
  Widget* rate = add(nullptr, {540, 40, 160, 84}, Anchor::bottomRight());
  Layout() { layer->coversScreen = true; }
  Widget* add(Widget* parent, Rect r, Anchor a) {
    GameObject* o = e.createObject("w", parent ? parent->gameObject() : nullptr);
    auto* w = o->addComponent<Widget>();
    w->rect = r, w->anchor = a;
    return w;
  }
};

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

}  // namespace

TEST(UiLayout, AnchorsHoldToTheEdgesOfEveryScreenShape) {
  constexpr float kWide = 1280.0f * 16 / 9;  // 2275.56
  struct Case {
    Screen screen;
    Rect layer, bar, pause, play, card, rate;
  };
  const Case cases[] = {
      {{"9:16, the reference", {720, 1280}, {}},
       {0, 0, 720, 1280},
       {0, 1160, 720, 120},
       {616, 1064, 84, 84},
       {185, 170, 350, 120},
       {110, 440, 500, 420},
       {540, 40, 160, 84}},
      // A notch of 60 and a home bar of 40: the bar sits under the notch, the buttons above
      // the home bar, the card in the middle of what is left; the layer still covers it all.
      {{"9:19.5 phone with margins", {720, 1560}, {0, 0, 40, 60}},
       {0, 0, 720, 1560},
       {0, 1380, 720, 120},
       {616, 1284, 84, 84},
       {185, 210, 350, 120},
       {110, 570, 500, 420},
       {540, 80, 160, 84}},
      {{"3:4 tablet", {960, 1280}, {}},
       {0, 0, 960, 1280},
       {0, 1160, 960, 120},
       {856, 1064, 84, 84},
       {305, 170, 350, 120},
       {230, 440, 500, 420},
       {780, 40, 160, 84}},
      {{"16:9 desktop", {kWide, 1280}, {}},
       {0, 0, kWide, 1280},
       {0, 1160, kWide, 120},
       {kWide - 104, 1064, 84, 84},
       {kWide / 2 - 175, 170, 350, 120},
       {kWide / 2 - 250, 440, 500, 420},
       {kWide - 180, 40, 160, 84}},
  };
  for (const Case& c : cases) {
    Layout l;
    l.e.ui().setScreen(c.screen.size);
    l.e.ui().setSafeArea(c.screen.margins);
    const std::string on = std::string(" on ") + c.screen.name;
    expectRect(l.layer->screenRect(), c.layer, "layer" + on);
    expectRect(l.bar->screenRect(), c.bar, "top bar" + on);
    expectRect(l.pause->screenRect(), c.pause, "pause button" + on);
    expectRect(l.play->screenRect(), c.play, "bottom button" + on);
    expectRect(l.card->screenRect(), c.card, "card" + on);
    expectRect(l.rate->screenRect(), c.rate, "corner button" + on);
    // What is drawn there is what a press there reaches.
    auto* b = l.pause->gameObject()->addComponent<Button>();
    EXPECT_EQ(l.e.ui().buttonAt(c.pause.center()), b) << on;
  }
}

TEST(UiLayout, OddScreensAndMarginsAreKeptSane) {
  Engine e;
  UiSystem& ui = e.ui();
  ui.setScreen({100, NAN});  // never smaller than the reference screen
  expectRect(ui.screen(), {0, 0, 720, 1280}, "screen");
  ui.setSafeArea(
      {-5, NAN, INFINITY, 1e9f});  // negative and non-finite count as 0; a quarter at most
  expectRect(ui.safeArea(), {0, 0, 720, 960}, "safe area");
  ui.setSafeArea({10, 20, 30, 40});
  expectRect(ui.safeArea(), {10, 30, 690, 1210}, "safe area");
}
