/*
 * On each enable, reads the player's country index, colours the assigned buttons and fits the ring
 * around the matching one.
 */
#pragma once
#include <array>

#include "match/Country.h"
#include "match/InterLevelManager.h"
#include "platform/Engine.h"

// The country selector rings the player's current country each time it opens.
class CurrentCountryMark : public platform::Behaviour<CurrentCountryMark> {
 public:
  std::array<platform::Button*, kPlayableCountryCount> buttons{};
  platform::Widget* ring = nullptr;
  platform::Color normal{}, current{};

  void onEnable() override {
    const int c = InterLevelManager::Instance(engine())->getPlayerCountryIndex();
    for (int i = 0; i < kPlayableCountryCount; ++i) {
      platform::Button* b = buttons[std::size_t(i)];
      if (!b) continue;
      b->gameObject()->getComponent<platform::Image>()->color = i == c ? current : normal;
      // When no assigned button matches the index, the ring keeps its last rectangle.
      if (i == c && ring) {
        const platform::Rect r = b->gameObject()->getComponent<platform::Widget>()->rect;
        // With a width of 7, a button at x 100 that is 50 wide gets a ring at x 93 that is 64
        // wide, so it stays centred.
        ring->rect = {r.x - kRingWidth, r.y - kRingWidth, r.w + 2 * kRingWidth,
                      r.h + 2 * kRingWidth};
      }
    }
  }
  void validate(platform::Needs& needs) const override {
    needs.require(InterLevelManager::Instance(engine()), *this, "the countries");
  }
  static constexpr float kRingWidth = 7;
};
