/*
 * Turns drags on the touch surface into one of six directions. Each onDrag() call scales the move
 * to unit length, classifies it with deduceDirection(), keeps the result in CurrentDir for later
 * readers and passes it to the mode manager if one is set.
 */
#include "core/TouchInputManager.h"

#include <cmath>

#include "core/CentralModeManager.h"

const char* toString(TouchInputManager::Direction d) {
  using D = TouchInputManager::Direction;
  switch (d) {
    case D::Left:
      return "Left";
    case D::Right:
      return "Right";
    case D::Top:
      return "Top";
    case D::Bottom:
      return "Bottom";
    case D::LeftTop:
      return "LeftTop";
    case D::RightTop:
      return "RightTop";
  }
  return "";
}

void TouchInputManager::awake() {
  Singleton::awake();
  engine().ui().setDragReceiver(this);
}

void TouchInputManager::onDrag(platform::Vec2 current, platform::Vec2 pressed) {
  const platform::Vec2 delta = current - pressed;
  const float len = delta.length();
  // Too short (or too long) to normalise: the zero vector, judged as level to the right.
  platform::Vec2 d{};
  if (len > 1e-5f && std::isfinite(len)) d = delta * (1.0f / len);
  const Direction dir = deduceDirection({d.x, d.y, 0});
  CurrentDir = dir;
  if (centralModeManager) centralModeManager->handleInput(dir);
}

TouchInputManager::Direction TouchInputManager::deduceDirection(platform::Vec3 v) const {
  const bool left = v.x < 0;
  // The bands are tested from the lowest up, so each needs only its upper limit: (-0.6, 0.8) is
  // past 0.4 but below 0.9, hence LeftTop.
  if (v.y < kBottomLimit) return Direction::Bottom;
  if (v.y < dirUpLimit) return left ? Direction::Left : Direction::Right;
  if (v.y < dirTopUpLimit) return left ? Direction::LeftTop : Direction::RightTop;
  return Direction::Top;
}
