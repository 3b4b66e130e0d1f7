#pragma once
// Shows on a paid button what one payment will take from the wallet right now: the wallet
// pays with the cheapest medal it can (20 bronze, else 10 silver, else 5 gold).
#include <string_view>

#include "platform/Engine.h"

class PriceTag : public platform::Behaviour<PriceTag> {
 public:
  platform::Label* priceLabel = nullptr;

  // The price text for a wallet; the full list when it cannot pay.
  static std::string_view priceText(int gold, int silver, int bronze);
  void refresh();

  void onEnable() override;  // the wallet may have changed since the last showing
};
