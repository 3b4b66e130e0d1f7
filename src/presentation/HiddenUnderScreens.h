#pragma once
#include <vector>

#include "platform/Engine.h"

// The medal counters stay out of the way of the full screens and the selector: they would
// show through them.
class HiddenUnderScreens : public platform::Behaviour<HiddenUnderScreens> {
 public:
  platform::GameObject* hidden = nullptr;
  std::vector<platform::GameObject*> screens;

  void update() override {
    if (!hidden) return;
    bool covered = false;
    for (const platform::GameObject* s : screens) covered = covered || s->activeInHierarchy();
    if (hidden->activeSelf() == covered) hidden->setActive(!covered);
  }
};
