#pragma once
// Swipe input: every move of a drag on the touch surface is classified, from the press
// point, into one of six directions and handed to CentralModeManager::handleInput. Nothing
// is latched: one swipe yields a direction per move, and the receivers take repeats.
#include <cstdint>

#include "core/Singleton.h"
#include "platform/Engine.h"

class CentralModeManager;

class TouchInputManager : public Singleton<TouchInputManager>, public platform::DragReceiver {
 public:
  enum class Direction : int32_t {
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
    LeftTop = 4,
    RightTop = 5
  };

  // Below this vertical component of the unit swipe vector a swipe is Bottom (~17.5 deg down).
  static constexpr float kBottomLimit = -0.3f;

  CentralModeManager* centralModeManager = nullptr;
  // Band limits as the sine of the swipe's angle above the horizontal; the content setup
  // may override these defaults (level below ~23.6 deg, Top from ~64.2 deg).
  float dirUpLimit = 0.4f;
  float dirTopUpLimit = 0.9f;
  Direction CurrentDir = Direction::Left;

  void awake() override;  // becomes the drag receiver of the touch surface

  // One call per move of a drag; allocation-free.
  void onDrag(platform::Vec2 current, platform::Vec2 pressed) override;
  // Only x and y are read.
  Direction deduceDirection(platform::Vec3 dir) const;
};

const char* toString(TouchInputManager::Direction d);
