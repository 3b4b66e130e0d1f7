#pragma once
// Maps between window pixels and the 720x1280 reference screen, letterboxed to keep 9:16.
#include "platform/Math.h"
#include "platform/Ui.h"

namespace interactive {

struct Letterbox {
  int windowW = 540, windowH = 960;
  // The game's viewport inside the window, in pixels (x, y from the bottom-left).
  int vx = 0, vy = 0, vw = 540, vh = 960;

  void resize(int w, int h) {
    windowW = w > 0 ? w : 1, windowH = h > 0 ? h : 1;
    const float want = platform::kReferenceWidth / platform::kReferenceHeight;
    if (float(windowW) / float(windowH) > want) {
      vh = windowH, vw = int(float(windowH) * want + 0.5f);
    } else {
      vw = windowW, vh = int(float(windowW) / want + 0.5f);
    }
    vx = (windowW - vw) / 2, vy = (windowH - vh) / 2;
  }
  // Window pixel (origin top-left, y down) to reference point (origin bottom-left, y up).
  platform::Vec2 toReference(float px, float py) const {
    const float fx = (px - float(vx)) / float(vw);
    const float fy = (float(windowH) - py - float(vy)) / float(vh);
    return {fx * platform::kReferenceWidth, fy * platform::kReferenceHeight};
  }
  // The other way round: where a reference point is in the window.
  platform::Vec2 fromReference(platform::Vec2 r) const {
    return {float(vx) + r.x / platform::kReferenceWidth * float(vw),
            float(windowH) - float(vy) - r.y / platform::kReferenceHeight * float(vh)};
  }
};

}  // namespace interactive
