#pragma once
// A dark disc on the ground under `target`, smaller and fainter the higher the target is,
// so its height reads on screen (the ball in flight). Hidden while the target is.
#include "platform/Engine.h"

class BlobShadow : public platform::Behaviour<BlobShadow> {
 public:
  platform::GameObject* target = nullptr;
  float size = 0.3f;       // diameter on the ground
  float fadeHeight = 3;    // at this height and above it is smallest and faintest
  float opacity = 0.45f;   // on the ground
  float groundY = 0.005f;  // just above the pitch

  void awake() override;
  void update() override;

 private:
  platform::MeshRenderer* mesh_ = nullptr;
};
