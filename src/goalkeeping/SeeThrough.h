#pragma once
// While its object is active, every mesh under `target` is drawn see-through, so what lies
// behind stays in view: the user's keeper in front of the Defend camera never hides the
// shooter or the ball.
#include <vector>

#include "platform/Engine.h"

class SeeThrough : public platform::Behaviour<SeeThrough> {
 public:
  platform::GameObject* target = nullptr;
  float alpha = 0.5f;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void collect(platform::GameObject* o);
  struct Saved {
    platform::MeshRenderer* mesh;
    platform::BlendMode blend;
    float alpha;
  };
  std::vector<Saved> saved_;  // every mesh under the target, found at creation
};
