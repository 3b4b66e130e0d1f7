#pragma once
#include "platform/Engine.h"

// Left-handed, a widget sits where its mirror image would, across its parent: the pause
// button and the bottom corners' buttons change sides.
class MirrorWhenLeftHanded : public platform::Behaviour<MirrorWhenLeftHanded> {
 public:
  platform::Rect rect;
  platform::Anchor anchor;
  float across = platform::kReferenceWidth;  // the parent's width as laid out
  unsigned seen = 0;
  void awake() override {
    const auto* w = gameObject()->getComponent<platform::Widget>();
    rect = w->rect, anchor = w->anchor;
    const platform::GameObject* parent = gameObject()->parent();
    const auto* pw = parent ? parent->getComponent<platform::Widget>() : nullptr;
    if (pw && !pw->coversScreen) across = pw->rect.w;
  }
  void update() override {
    const platform::Settings& settings = engine().settings();
    if (settings.serial() == seen) return;
    seen = settings.serial();
    auto* w = gameObject()->getComponent<platform::Widget>();
    w->rect = rect, w->anchor = anchor;
    if (!settings.leftHanded()) return;
    w->rect.x = across - rect.x - rect.w;
    w->anchor.minX = 1 - anchor.maxX, w->anchor.maxX = 1 - anchor.minX;
  }
};
