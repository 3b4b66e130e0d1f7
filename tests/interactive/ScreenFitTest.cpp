// The window's fit: the UI screen fills a window of any shape with no bars, a press lands on
// what is drawn under it, and the 3D view shows at least what the reference shape shows.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/interactive/ScreenFit.h"

namespace interactive {
namespace {

TEST(ScreenFit, StretchesTheReferenceScreenAlongTheLongerSide) {
  struct Case {
    int w, h;      // drawable pixels
    float ux, uy;  // UI screen
  };
  const Case cases[] = {
      {540, 960, 720, 1280},         // the default window: the reference screen
      {1170, 2535, 720, 1560},       // a 9:19.5 phone
      {400, 900, 720, 1620},         // taller still
      {768, 1024, 960, 1280},        // 3:4
      {1920, 1080, 2275.56f, 1280},  // 16:9
      {0, 0, 1280, 1280},            // minimised: a square 1x1 window, never a division by zero
  };
  for (const Case& c : cases) {
    ScreenFit fit;
    fit.resize(c.w, c.h);
    EXPECT_NEAR(fit.ui.x, c.ux, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(fit.ui.y, c.uy, 0.01f) << c.w << "x" << c.h;
    // One scale for both axes: circles stay round.
    EXPECT_NEAR(fit.ui.x / float(fit.windowW), fit.ui.y / float(fit.windowH), 1e-4f);
  }
}

TEST(ScreenFit, PressesMapToWhereTheUiIsDrawn) {
  for (auto [w, h] : {std::pair{540, 960}, {400, 900}, {900, 700}, {1170, 2532}}) {
    ScreenFit fit;
    fit.resize(w, h);
    // The UI is drawn with an orthographic projection of the UI screen over the whole window:
    // a UI point lands on this pixel (origin top-left), and a press there maps back to it.
    for (platform::Vec2 p : {platform::Vec2{0, 0}, {360, 640}, {fit.ui.x, fit.ui.y}, {97, 1213}}) {
      const float px = p.x / fit.ui.x * float(w), py = float(h) - p.y / fit.ui.y * float(h);
      const platform::Vec2 back = fit.toUi(px, py);
      EXPECT_NEAR(back.x, p.x, 0.01f) << w << "x" << h;
      EXPECT_NEAR(back.y, p.y, 0.01f) << w << "x" << h;
    }
    // Margins in pixels (a notch of 47 px) come out in the same units.
    EXPECT_NEAR(fit.insetsFromPixels(0, 0, 0, 47).top, fit.toUi(0, 0).y - fit.toUi(0, 47).y, 0.01f);
  }
}

TEST(ScreenFit, TheViewWidensVerticallyOnTallScreensOnly) {
  auto halfTan = [](float fovDeg) { return std::tan(fovDeg * 3.14159265f / 360); };
  const float fov = 60;
  ScreenFit fit;
  for (auto [w, h] : {std::pair{540, 960}, {768, 1024}, {1920, 1080}}) {
    fit.resize(w, h);  // the reference shape or wider: the vertical view stays
    EXPECT_FLOAT_EQ(fit.fieldOfView(fov), fov) << w << "x" << h;
  }
  fit.resize(1170, 2535);  // taller: the horizontal view stays, so no lane is cropped
  const float refAspect = 720.0f / 1280, aspect = 1170.0f / 2535;
  EXPECT_NEAR(halfTan(fit.fieldOfView(fov)) * aspect, halfTan(fov) * refAspect, 1e-4f);
}

}  // namespace
}  // namespace interactive
