/*
 * Picks a label text from the wallet's three medal counts each time the object is enabled; a later
 * change shows only after another refresh.
 */
#include "ads/PriceTag.h"

#include "core/CentralModeManager.h"

std::string_view PriceTag::priceText(int gold, int silver, int bronze) {
  // Same order as the wallet's payment: cheapest medal first.
  if (bronze >= CentralModeManager::kBronzePrice) return "PAY 20 BRONZE";
  // Reached only when bronze falls short: 19 bronze with 10 silver gives the silver text.
  if (silver >= CentralModeManager::kSilverPrice) return "PAY 10 SILVER";
  if (gold >= CentralModeManager::kGoldPrice) return "PAY 5 GOLD";
  return "PAY 20 BRONZE, 10 SILVER OR 5 GOLD";
}

void PriceTag::refresh() {
  CentralModeManager* cmm = CentralModeManager::Instance(engine());
  if (!priceLabel || !cmm) return;
  priceLabel->setText(priceText(cmm->GoldMedals(), cmm->SilverMedals(), cmm->BronzeMedals()));
}

void PriceTag::onEnable() {
  refresh();
}
