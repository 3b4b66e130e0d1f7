// Every text the game can show fits where it is drawn: measured in the UI font, as the
// renderer shrinks it, no caption has to shrink below a readable size, and a button's
// caption stays inside the button, clear of its badges, icons and flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/PriceTag.h"
#include "backends/interactive/DemoAds.h"
#include "backends/interactive/TextLayout.h"
#include "content/PlayScreen.h"
#include "match/Country.h"
#include "match/InterLevelManager.h"
#include "match/MatchEndPanel.h"
#include "match/MatchManager.h"
#include "match/MatchStartPanel.h"
#include "match/TournamentManager.h"
#include "platform/Engine.h"
#include "player/Player.h"
#include "presentation/UIManager.h"
#include "run/GroundManager.h"
#include "session/Session.h"

namespace interactive {
namespace {

using platform::GameObject;
using platform::Label;
using platform::Rect;

// A caption may shrink to fit, but not below this share of its size nor below this many
// reference pixels (about 14 px in the default 540x960 window).
constexpr float kMinShare = 0.7f;
constexpr float kMinPixels = 18;

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
         inner.x + inner.w <= outer.x + outer.w + 0.01f &&
         inner.y + inner.h <= outer.y + outer.h + 0.01f;
}
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
Rect rectOf(const GameObject* o) {
  return o->getComponent<platform::Widget>()->screenRect();
}

class CaptionsFit : public ::testing::Test {
 protected:
  session::Session session{session::SessionOptions::seeded(7)};
  platform::Engine& engine = session.engine();
  std::optional<TextLayout> font = TextLayout::fromFile(kUiFontPath, 56);

  void SetUp() override {
    if (!font) GTEST_SKIP() << kUiFontPath << " is not installed";
    DemoAds::install(session, true);
    engine.step();
  }

  // Where the text is drawn: shrunk to fit, aligned in its rect, about half its height.
  Rect inkOf(const Label& label) const {
    const Rect rc = rectOf(label.gameObject());
    const float w = font->width(label.text, font->fitSize(label.text, label.fontSize, rc.w));
    const float x = label.align == Label::Align::Left    ? rc.x
                    : label.align == Label::Align::Right ? rc.x + rc.w - w
                                                         : rc.x + (rc.w - w) / 2;
    return {x, rc.y + rc.h * 0.25f, w, rc.h * 0.5f};
  }

  // Every text each label can show: what it was built with, and for the labels the game
  // writes, every text the game writes there.
  std::map<const Label*, std::vector<std::string>> everyText() {
    std::map<const Label*, std::vector<std::string>> texts;
    for (const auto& o : engine.objects())
      if (const auto* l = o->getComponent<Label>(); l && !l->text.empty())
        texts[l].push_back(l->text);
    auto add = [&](const Label* l, std::vector<std::string> more) {
      ASSERT_NE(l, nullptr);
      texts[l].insert(texts[l].end(), more.begin(), more.end());
    };
    auto* countries = InterLevelManager::Instance;
    auto* tournament = TournamentManager::Instance;
    const std::vector<std::string> numbers = {"0", "88", "120", "99999"};

    std::vector<std::string> flashes = {"Round 1", "Round 3",  "Golden Round",
                                        "GOAL !",  "MISSED !", "FAILED !",
                                        "FAILED!", "SUCCESS!", "3 Rounds Match"};
    std::vector<std::string> types, levels;
    for (int c = 0; c < kPlayableCountryCount; ++c) {
      countries->setEnemyCountry(c);
      flashes.push_back(std::string(countries->getEnemyCountryFullName()) + "'s turn");
      countries->setPlayerCountry(c);
      tournament->currentTournamentType = TournamentManager::TournamentType::Friendly;
      types.push_back(tournament->getCurrentTournamentType());
    }
    for (int t = 1; t <= 5; ++t) {
      tournament->currentTournamentType = TournamentManager::TournamentType(t);
      types.push_back(tournament->getCurrentTournamentType());
    }
    for (int l = 0; l <= 5; ++l) {
      tournament->currentTournamentLevel = TournamentManager::TournamentLevels(l);
      levels.emplace_back(tournament->getCurrentMatchLevel());
    }
    UIManager* ui = UIManager::Instance;
    add(ui->flashText, flashes);
    for (const Label* l : {ui->playerScore, ui->enemyScore}) add(l, {"0", "9", "19"});
    for (const Label* l : {ui->GoldMedal, ui->SilverMedal, ui->BronzeMedal}) add(l, numbers);
    auto* start = engine.findComponent<MatchStartPanel>();
    add(start->MatchTypeText, types);
    add(start->MatchLevelText, levels);
    auto* end = engine.findComponent<MatchEndPanel>();
    add(end->MatchStatus, {"Victory", "Loss"});
    for (const Label* l : {end->PlayerScore, end->EnemyScore}) add(l, {"0", "9", "19"});
    add(MatchManager::Instance->Rounds, {"1", "3", "12"});
    add(GroundManager::Instance->goalDisUI, {"0", "40", "120"});
    add(engine.findComponent<Player>()->UIClockText, {"Swipe to Shoot", "Swipe to Defend"});
    std::vector<std::string> prices;
    for (auto [g, s, b] : {std::array{0, 0, 20}, {0, 10, 0}, {5, 0, 0}, {0, 0, 0}})
      prices.emplace_back(PriceTag::priceText(g, s, b));
    for (const auto& o : engine.objects())
      if (const auto* tag = o->getComponent<PriceTag>()) add(tag->priceLabel, prices);
    std::vector<std::string> shortNames;
    for (int c = 0; c < kCountryCount; ++c) shortNames.emplace_back(toString(Country(c)));
    for (const auto& o : engine.objects())
      if (o->name == "Name" && o->parent() && o->parent()->name.starts_with("Cell"))
        add(o->getComponent<Label>(), shortNames);
    if (GameObject* countdown = engine.find("Countdown"))
      add(countdown->getComponent<Label>(), {"5", "1"});
    return texts;
  }
};

TEST_F(CaptionsFit, EveryTextStaysReadableWhereItIsDrawn) {
  int checked = 0;
  for (const auto& [label, texts] : everyText()) {
    const Rect rc = rectOf(label->gameObject());
    for (const std::string& text : texts) {
      const float size = font->fitSize(text, label->fontSize, rc.w);
      EXPECT_GE(size, std::min(label->fontSize, std::max(kMinPixels, kMinShare * label->fontSize)))
          << '"' << text << "\" in " << label->gameObject()->name << " (" << rc.w
          << " wide) shrinks from " << label->fontSize << " to " << size;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

TEST_F(CaptionsFit, ButtonCaptionsStayInsideTheButtonClearOfItsPictures) {
  for (const platform::Button* b : engine.ui().buttons()) {
    const GameObject* o = b->gameObject();
    const Rect button = rectOf(o);
    for (int i = 0; i < o->childCount(); ++i) {
      const GameObject* caption = o->child(i);
      const auto* label = caption->getComponent<Label>();
      if (!label || label->text.empty()) continue;
      const Rect rc = rectOf(caption);
      EXPECT_TRUE(inside(rc, button)) << o->name << ": its caption reaches outside it";
      const Rect ink = inkOf(*label);
      for (int k = 0; k < o->childCount(); ++k) {
        const GameObject* other = o->child(k);
        if (other == caption || !other->getComponent<platform::Image>()) continue;
        EXPECT_FALSE(overlaps(ink, rectOf(other)))
            << o->name << ": \"" << label->text << "\" runs under its " << other->name;
      }
    }
  }
}

// A text beside a button (a title and its close button) never runs under it.
TEST_F(CaptionsFit, NoButtonCoversATextBesideIt) {
  for (const auto& o : engine.objects()) {
    const auto* label = o->getComponent<Label>();
    const GameObject* parent = o->parent();
    if (!label || label->text.empty() || !parent || o->getComponent<platform::Button>()) continue;
    if (parent->getComponent<platform::Button>()) continue;  // a caption: checked above
    const Rect ink = inkOf(*label);
    for (int i = 0; i < parent->childCount(); ++i) {
      const GameObject* other = parent->child(i);
      // Full-screen press blockers carry no picture and cover everything by design.
      if (!other->getComponent<platform::Button>() || !other->getComponent<platform::Image>())
        continue;
      EXPECT_FALSE(overlaps(ink, rectOf(other)))
          << parent->name << ": \"" << label->text << "\" runs under " << other->name;
    }
  }
}

// The UI draws the first kMaxUiChildren children of an object; the screens stay within it.
TEST_F(CaptionsFit, EveryWidgetIsDrawn) {
  for (const auto& o : engine.objects()) {
    if (o->getComponent<platform::Widget>()) {
      EXPECT_LE(o->childCount(), platform::kMaxUiChildren) << o->name;
    }
  }
}

}  // namespace
}  // namespace interactive
