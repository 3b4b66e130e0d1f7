// Second chances and ads: the round-fail and pass-choice panels, their two shared notices,
// and the ad wrapper with the manager that pays out rewarded videos.
#include <array>

#include "ads/AdManager.h"
#include "ads/GiftManager.h"
#include "ads/NoticePanel.h"
#include "ads/PriceTag.h"
#include "ads/RoundFailUI.h"
#include "ads/SpentLook.h"
#include "ads/ballPassPanel.h"
#include "content/Kit.h"
#include "content/PlayScreen.h"
#include "player/ballChipper.h"
#include "presentation/UIManager.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;

namespace look = kit::look;

constexpr int kPopupOrder = 20;
// Both panels share one layout, so the shared notices sit right on either of them. The
// buttons are thumb-sized about the centres they always had, so taps land where they did.
constexpr Rect kPanelRect{90, 300, 540, 700};
constexpr Rect kTitleRect{0, 620, 540, 64};
constexpr Rect kPaidRect{70, 455, 400, look::kThumb};
constexpr Rect kPriceRect{70, 414, 400, 38};
constexpr Rect kFreeRect{70, 275, 400, look::kThumb};
constexpr Rect kFreeHintRect{70, 234, 400, 38};
constexpr Rect kVideoRect{70, 95, 400, look::kThumb};
constexpr Rect kVideoHintRect{70, 54, 400, 38};
constexpr Rect kNotEnoughRect{90, 872, 540, 40};  // on the canvas, above the paid button
constexpr Rect kAdsFailedRect{150, 520, 420, 260};

const Color kHintColour = look::kHint;
const Color kWarningColour{1, 0.35f, 0.3f, 1};

void popup(GameObject* o) {
  o->getComponent<platform::Widget>()->order = kPopupOrder;
}

void lookSpentWhileLatched(GameObject* panel, const bool* latch, platform::Button* button,
                           platform::Label* hint) {
  auto* spent = panel->addComponent<SpentLook>();
  spent->latch = latch;
  GameObject* o = button->gameObject();
  const GameObject* icon = o->findChild("Icon");
  spent->images = {o->getComponent<platform::Image>(),
                   icon ? icon->getComponent<platform::Image>() : nullptr};
  spent->texts = {o->child(0)->getComponent<platform::Label>(), hint};
}

GameObject* modalPanel(PlayScreen& s, std::string_view name, std::string_view title) {
  GameObject* p = kit::panel(s.canvas, name, kPanelRect, look::kCardColour, look::kCard);
  popup(p);
  kit::label(p, "Title", kTitleRect, title, look::kCardTitleSize, look::kTitle);
  return p;
}

// The price line under a paid button follows the wallet each time the panel shows.
void priceLine(GameObject* panel) {
  platform::Label* price = kit::label(panel, "Price", kPriceRect, "", 28, kHintColour);
  price->gameObject()->addComponent<PriceTag>()->priceLabel = price;
}

}  // namespace

void buildAds(PlayScreen& s) {
  s.begin(Step::buildAds);
  GameObject* ads = s.engine.createObject("Ads", s.root);
  s.engine.createObject("AdManager", ads)->addComponent<AdManager>();
  auto* gifts = s.engine.createObject("GiftManager", ads)->addComponent<GiftManager>();

  // Round-fail panel (the HUD's endRunPanel).
  GameObject* rf = modalPanel(s, "RoundFailPanel", "TACKLED!");
  // These two rise on their own, under a thumb that may still be swiping.
  rf->addComponent<platform::PanelFadeIn>();
  auto* rfUI = rf->addComponent<RoundFailUI>();
  rfUI->dribbleButton =
      kit::withRole(kit::button(rf, "DribbleButton", kPaidRect, "DRIBBLE ON", rfUI,
                                &RoundFailUI::onDribbleButtonClicked,
                                bindings::RoundFailUI::onDribbleButtonClicked, look::kPaid),
                    platform::Button::kMain);
  kit::withIcon(rfUI->dribbleButton, "icon/medal");
  priceLine(rf);
  kit::withRole(kit::button(rf, "DefendButton", kFreeRect, "DEFEND", rfUI,
                            &RoundFailUI::OnDefendButtonClicked,
                            bindings::RoundFailUI::OnDefendButtonClicked, look::kGo),
                platform::Button::kBack);
  kit::label(rf, "DefendHint", kFreeHintRect, "GIVE UP THE ATTACK", 26, kHintColour);
  platform::Button* rfVideo =
      kit::button(rf, "AdButton", kVideoRect, "WATCH VIDEO", rfUI, &RoundFailUI::handleAdButton,
                  bindings::RoundFailUI::handleAdButton, look::kVideo);
  kit::withIcon(rfVideo, "icon/video");
  rfUI->AdButton = rfVideo->gameObject();
  lookSpentWhileLatched(
      rf, &rfUI->adBUttonClicked, rfVideo,
      kit::label(rf, "AdHint", kVideoHintRect, "DRIBBLE ON FREE + 10 GOLD", 26, kHintColour));

  // Pass-choice panel. The game shows no backdrop with it (the round-fail panel gets the
  // HUD's), so it carries its own dim under the card, like the other popups.
  GameObject* bp = kit::uiObject(s.canvas, "BallPassPanel", kPanelRect);
  popup(bp);
  bp->addComponent<platform::PanelFadeIn>();
  kit::fullScreen(kit::panel(bp, "Dim", {}, look::kVeilColour, look::kVeil));
  kit::panel(bp, "Card", {0, 0, kPanelRect.w, kPanelRect.h}, look::kCardColour, look::kCard);
  kit::label(bp, "Title", kTitleRect, "CHOOSE YOUR PASS", look::kCardTitleSize, look::kTitle);
  auto* bpUI = bp->addComponent<ballPassPanel>();
  bpUI->longPassButton =
      kit::withRole(kit::button(bp, "LongPassButton", kPaidRect, "LONG PASS", bpUI,
                                &ballPassPanel::handleLongPassButton,
                                bindings::ballPassPanel::handleLongPassButton, look::kPaid),
                    platform::Button::kMain);
  kit::withIcon(bpUI->longPassButton, "icon/medal");
  priceLine(bp);
  kit::withRole(kit::button(bp, "ShortPassButton", kFreeRect, "SHORT PASS", bpUI,
                            &ballPassPanel::handleShortPassButton,
                            bindings::ballPassPanel::handleShortPassButton, look::kGo),
                platform::Button::kBack);
  kit::label(bp, "ShortHint", kFreeHintRect, "FREE, FULL RUN TO GOAL", 26, kHintColour);
  platform::Button* bpVideo =
      kit::button(bp, "AdButton", kVideoRect, "WATCH VIDEO", bpUI, &ballPassPanel::handleAdButton,
                  bindings::ballPassPanel::handleAdButton, look::kVideo);
  kit::withIcon(bpVideo, "icon/video");
  lookSpentWhileLatched(
      bp, &bpUI->adBUttonClicked, bpVideo,
      kit::label(bp, "AdHint", kVideoHintRect, "FREE LONG PASS + 10 GOLD", 26, kHintColour));

  // Notices shared by both panels; created last so they draw over them.
  platform::Label* notEnough = kit::label(s.canvas, "NotEnoughMedalsText", kNotEnoughRect,
                                          "NOT ENOUGH MEDALS", 32, kWarningColour);
  notEnough->shadow = look::kTextShadow;
  popup(notEnough->gameObject());

  GameObject* adsFailed =
      kit::panel(s.canvas, "AdsFailedPanel", kAdsFailedRect, look::kTopCardColour, look::kCard);
  popup(adsFailed);
  auto* notice = adsFailed->addComponent<NoticePanel>();
  kit::label(adsFailed, "Title", {0, 180, 420, 56}, "NO VIDEO RIGHT NOW", 34, look::kTitle);
  kit::label(adsFailed, "Hint", {0, 135, 420, 40}, "PLEASE TRY AGAIN LATER", 26, kHintColour);
  kit::withIcon(kit::withRole(kit::button(adsFailed, "OkButton", {110, 15, 200, look::kThumb}, "OK",
                                          notice, &NoticePanel::handleOkButton,
                                          bindings::NoticePanel::handleOkButton),
                              platform::Button::kMainAndBack),
                "icon/check");

  rfUI->notEnoughMedalsText = bpUI->notEnoughMedalsText = notEnough->gameObject();
  rfUI->AdsFailedPanel = bpUI->AdsFailedPanel = adsFailed;
  gifts->rfPanel = rfUI;
  gifts->bpPanel = bpUI;

  // Everything starts hidden: a showing begins when another part activates a panel.
  for (GameObject* o : {rf, bp, notEnough->gameObject(), adsFailed}) o->setActive(false);

  s.panels.emplace_back("roundFailPanel", rf);
  s.panels.emplace_back("ballPassPanel", bp);
  s.panels.emplace_back("adsFailedPanel", adsFailed);
  s.panels.emplace_back("notEnoughMedalsText", notEnough->gameObject());
}

void wireAds(PlayScreen& s) {
  s.begin(Step::wireAds);
  GameObject* rf = s.panel("roundFailPanel");
  GameObject* bp = s.panel("ballPassPanel");
  s.need<UIManager>().endRunPanel = rf;
  s.need<ballChipper>().ballPassPanel = bp;
}

}  // namespace content
