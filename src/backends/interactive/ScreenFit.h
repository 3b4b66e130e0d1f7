#pragma once
// Fits the game to a window of any shape with no bars: the UI screen is the 720x1280 reference
// screen stretched along the window's longer side, and the 3D view fills the window while
// always showing at least what the reference shape shows.
#include <cmath>

#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Ui.h"

namespace interactive {

struct ScreenFit {
  int windowW = 540, windowH = 960;                                          // drawable pixels
  platform::Vec2 ui{platform::kReferenceWidth, platform::kReferenceHeight};  // UI screen

  void resize(int w, int h) {
    windowW = w > 0 ? w : 1, windowH = h > 0 ? h : 1;
    const double W = platform::kReferenceWidth, H = platform::kReferenceHeight;
    if (double(windowW) * H <= double(windowH) * W)  // taller than 9:16: 720 wide
      ui = {float(W), float(W * windowH / windowW)};
    else  // wider: 1280 high
      ui = {float(H * windowW / windowH), float(H)};
  }
  float unitsPerPixel() const { return ui.x / float(windowW); }

  // Window pixel (origin top-left, y down) to UI point (origin bottom-left, y up).
  platform::Vec2 toUi(float px, float py) const {
    return {px * unitsPerPixel(), (float(windowH) - py) * unitsPerPixel()};
  }
  // Safe-area margins given in window pixels, in UI units (for UiSystem::setSafeArea).
  platform::Insets insetsFromPixels(float left, float right, float bottom, float top) const {
    const float k = unitsPerPixel();
    return {left * k, right * k, bottom * k, top * k};
  }

  // The vertical field of view for a camera framed for the reference shape.
  float fieldOfView(float referenceFovY) const {
    return platform::fittedFieldOfView(referenceFovY, ui);
  }
};

}  // namespace interactive
