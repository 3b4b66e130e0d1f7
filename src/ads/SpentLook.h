#pragma once
#include <array>

#include "platform/Engine.h"

// A video button whose press is spent for this showing (no video, or one skipped) looks
// spent: dimmed with its hint, until the panel clears the latch at its next showing.
class SpentLook : public platform::Behaviour<SpentLook> {
 public:
  const bool* latch = nullptr;
  std::array<platform::Image*, 2> images{};  // the button and its icon
  std::array<platform::Label*, 2> texts{};   // its caption and its hint

  void awake() override {
    for (std::size_t i = 0; i < images.size(); ++i)
      if (images[i]) live_[i] = images[i]->color;
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i]) live_[i + 2] = texts[i]->color;
  }
  void update() override {
    if (!latch) return;
    const bool spent = *latch;
    auto shade = [spent](platform::Color c) {
      return spent ? platform::Color{c.r * kDim, c.g * kDim, c.b * kDim, c.a * 0.8f} : c;
    };
    for (std::size_t i = 0; i < images.size(); ++i)
      if (images[i]) images[i]->color = shade(live_[i]);
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i]) texts[i]->color = shade(live_[i + 2]);
  }

 private:
  static constexpr float kDim = 0.45f;
  std::array<platform::Color, 4> live_{};
};
