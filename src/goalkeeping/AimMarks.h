#pragma once
// Faint marks on the goal mouth where the six aiming points' lines of fire cross it, shown
// while the player shoots; the point a swipe aims at lights up and stays lit until the
// phase ends. They teach where a swipe sends the ball.
#include <array>

#include "platform/Engine.h"

class AimMarks : public platform::Behaviour<AimMarks> {
 public:
  // In the goal's point order: leftTop, rightTop, leftBottom, rightBottom, bottom, up.
  std::array<platform::GameObject*, 6> points{};
  std::array<platform::MeshRenderer*, 6> marks{};
  platform::Color faint{1, 1, 1, 0.3f};
  platform::Color lit{1.0f, 0.84f, 0.3f, 0.95f};

  void update() override;

 private:
  int lit_ = -1;
};
