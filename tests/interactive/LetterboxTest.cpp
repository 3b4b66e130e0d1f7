// The window's mapping from its pixels to the 720x1280 reference screen: the game keeps its
// 9:16 shape in any window, bars where the shapes differ, and a click lands where it shows.
#include <gtest/gtest.h>

#include "backends/interactive/Letterbox.h"

namespace interactive {
namespace {

TEST(Letterbox, KeepsTheShapeAndMapsPixelsToTheReferenceScreen) {
  struct Case {
    int w, h;            // window pixels
    int vx, vy, vw, vh;  // the game's viewport
  };
  const Case cases[] = {
      {540, 960, 0, 0, 540, 960},       // the default window: no bars
      {1920, 1080, 656, 0, 608, 1080},  // landscape: bars left and right
      {720, 2000, 0, 360, 720, 1280},   // a tall phone: bars above and below
      {0, 0, 0, 0, 1, 1},               // minimised: never a zero-sized viewport
  };
  for (const Case& c : cases) {
    Letterbox box;
    box.resize(c.w, c.h);
    EXPECT_EQ(box.vx, c.vx) << c.w << "x" << c.h;
    EXPECT_EQ(box.vy, c.vy) << c.w << "x" << c.h;
    EXPECT_EQ(box.vw, c.vw) << c.w << "x" << c.h;
    EXPECT_EQ(box.vh, c.vh) << c.w << "x" << c.h;
  }
  Letterbox box;
  box.resize(1920, 1080);
  // The viewport's top-left pixel is the reference screen's top-left corner (y up there).
  const platform::Vec2 topLeft = box.toReference(656, 0);
  EXPECT_NEAR(topLeft.x, 0, 0.5f);
  EXPECT_NEAR(topLeft.y, 1280, 0.5f);
  const platform::Vec2 centre = box.toReference(960, 540);
  EXPECT_NEAR(centre.x, 360, 1);
  EXPECT_NEAR(centre.y, 640, 1);
  // A click on a bar lies off the reference screen, so it reaches no button.
  EXPECT_LT(box.toReference(100, 540).x, 0);
}

}  // namespace
}  // namespace interactive
