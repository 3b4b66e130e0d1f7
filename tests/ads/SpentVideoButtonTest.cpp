// The video button of both second-chance panels looks spent once its press is used up for
// the showing (no video ready, or one skipped), and live again when the panel comes back.
#include "AdsFixture.h"

namespace {

using platform::VideoResult;

class SpentVideoButtonTest : public AdsFixture {
 protected:
  float brightness(const char* panel) {
    const platform::Color c =
        screen.panel(panel)->findChild("AdButton")->getComponent<platform::Image>()->color;
    return c.r + c.g + c.b;
  }
};

TEST_F(SpentVideoButtonTest, LooksSpentUntilThePanelShowsAgain) {
  struct Case {
    const char* panel;
    const char* video;
    const char* leave;
    bool ready;  // else no video: the notice comes up
  };
  const Case cases[] = {
      {"roundFailPanel", "RoundFailUI.handleAdButton", "RoundFailUI.OnDefendButtonClicked", false},
      {"roundFailPanel", "RoundFailUI.handleAdButton", "RoundFailUI.OnDefendButtonClicked", true},
      {"ballPassPanel", "ballPassPanel.handleAdButton", "ballPassPanel.handleShortPassButton",
       false},
      {"ballPassPanel", "ballPassPanel.handleAdButton", "ballPassPanel.handleShortPassButton",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + (c.ready ? ", video skipped" : ", no video"));
    auto show = [&] {
      if (c.panel == std::string("roundFailPanel"))
        tackle();
      else
        offerPassAfterSave();
      engine.step();
    };
    ads().rewardedReady = c.ready;
    ads().nextOutcome = VideoResult::Skipped;
    show();
    const float live = brightness(c.panel);
    ASSERT_TRUE(tap(c.video));
    if (c.ready)
      watchVideo();
    else
      ASSERT_TRUE(tap("NoticePanel.handleOkButton"));
    engine.step();
    ASSERT_TRUE(shown(c.panel));
    EXPECT_LT(brightness(c.panel), live * 0.6f);
    ASSERT_TRUE(tap(c.leave));
    show();
    EXPECT_FLOAT_EQ(brightness(c.panel), live);
    ASSERT_TRUE(tap(c.leave));
    engine.step();
  }
}

}  // namespace
