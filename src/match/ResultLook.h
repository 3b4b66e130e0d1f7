#pragma once
#include <array>

#include "platform/Engine.h"

// The end panel dresses its banner for the result it shows: gold with medals for a victory,
// a sombre red for a loss. It runs after the panel has written its status text.
class ResultLook : public platform::Behaviour<ResultLook> {
 public:
  platform::Label* status = nullptr;
  platform::Image* banner = nullptr;
  std::array<platform::GameObject*, 2> medals{};
  platform::Color victoryBanner{}, victoryText{}, lossBanner{}, lossText{};

  void onEnable() override {
    const bool won = status && status->text == "Victory";
    if (banner) banner->color = won ? victoryBanner : lossBanner;
    if (status) status->color = won ? victoryText : lossText;
    for (platform::GameObject* m : medals)
      if (m) m->setActive(won);
  }
};
