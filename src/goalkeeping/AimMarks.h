#pragma once
// Faint marks on the goal mouth where the six aiming points' lines of fire cross it, shown
// while the player shoots; the point a swipe aims at lights up and stays lit until the
// phase ends. They teach where a swipe sends the ball. The faint marks are round dots and
// the lit one a diamond, so they differ in shape, not in colour alone.
#include <array>

#include "platform/Engine.h"

class AimMarks : public platform::Behaviour<AimMarks> {
 public:
  // In the goal's point order: leftTop, rightTop, leftBottom, rightBottom, bottom, up.
  std::array<platform::GameObject*, 6> points{};
  std::array<platform::MeshRenderer*, 6> marks{};
  // The diamond each point shows instead of its dot when it is the one aimed at, and its
  // dark rim.
  std::array<platform::MeshRenderer*, 6> litMarks{}, litRims{};
  // A dark disc behind each mark, shown with it: a lit mark reads over anything behind it,
  // the keeper's yellow helmet too.
  std::array<platform::MeshRenderer*, 6> rims{};
  platform::Color faint{1, 1, 1, 0.3f};
  platform::Color lit{1.0f, 0.84f, 0.3f, 0.95f};

  void update() override;

 private:
  int lit_ = -1;
};
