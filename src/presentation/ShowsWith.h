#pragma once
#include "platform/Engine.h"

// Shows `shown` exactly while `with` is up (a popup's veil).
class ShowsWith : public platform::Behaviour<ShowsWith> {
 public:
  platform::GameObject *shown = nullptr, *with = nullptr;
  void update() override {
    if (shown->activeSelf() != with->activeSelf()) shown->setActive(with->activeSelf());
  }
};
