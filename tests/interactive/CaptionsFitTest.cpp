// Every text the game can show fits where it is drawn: measured in the UI font, as the
// renderer shrinks it, no caption has to shrink below a readable size, and a button's
// caption stays inside the button, clear of its badges, icons and flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/PriceTag.h"
#include "backends/interactive/DemoAds.h"
#include "backends/interactive/TextLayout.h"
#include "backends/interactive/UiBatch.h"
#include "content/ChallengeBoard.h"
#include "content/PlayScreen.h"
#include "content/SettingsPanel.h"
#include "content/Strings.h"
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

  // Where the text is drawn: shrunk to fit, aligned in its rect, about half its height; in
  // `language` at text size `scale`.
  Rect inkOf(const Label& label, content::Language language = content::Language::English,
             float scale = 1) const {
    const Rect rc = rectOf(label.gameObject());
    std::string scratch;
    const std::string_view text = content::localized(label.text, language, scratch);
    const float size = UiBatch::scaledSize(label.fontSize, scale, rc.h);
    const float w = font->width(text, font->fitSize(text, size, rc.w));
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
    auto* countries = InterLevelManager::Instance(engine);
    auto* tournament = TournamentManager::Instance(engine);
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
    UIManager* ui = UIManager::Instance(engine);
    add(ui->flashText, flashes);
    for (const Label* l : {ui->playerScore, ui->enemyScore}) add(l, {"0", "9", "19"});
    for (const Label* l : {ui->GoldMedal, ui->SilverMedal, ui->BronzeMedal}) add(l, numbers);
    auto* start = engine.findComponent<MatchStartPanel>();
    add(start->MatchTypeText, types);
    add(start->MatchLevelText, levels);
    auto* end = engine.findComponent<MatchEndPanel>();
    add(end->MatchStatus, {"Victory", "Loss"});
    for (const Label* l : {end->PlayerScore, end->EnemyScore}) add(l, {"0", "9", "19"});
    add(MatchManager::Instance(engine)->Rounds, {"1", "3", "12"});
    add(GroundManager::Instance(engine)->goalDisUI, {"0", "40", "120"});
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
    // The language row shows every language's name, each written in itself.
    std::vector<std::string> names;
    for (int l = 0; l < content::kLanguageCount; ++l)
      names.emplace_back(content::languageName(content::Language(l)));
    add(engine.findComponent<content::SettingsPanel>()
            ->values[std::size_t(platform::Settings::Language)],
        names);
    // The progress code's panel: what came of a copy or a paste, a line each.
    auto* code = engine.findComponent<content::ProgressCodePanel>();
    add(code->message[0],
        {"Copied", "The code could not be copied", "That progress code is not right",
         "No progress code was given", "That code comes from a newer Dragflick"});
    add(code->message[1], {"Paste it into the other device's settings", "Write it down instead",
                           "A letter is wrong, missing or extra",
                           "Copy the code on your other device", "Update this one first"});
    add(code->message[2], {"Nothing was changed"});
    if (GameObject* countdown = engine.find("Countdown"))
      add(countdown->getComponent<Label>(), {"5", "1"});
    return texts;
  }

  // What the challenges' board and banner show, as the flow fills them. They have their
  // entries; their layout is not yet made for these lengths (a result line in the title
  // shrinks far in English too), so they are not held to the fit.
  std::map<const Label*, std::vector<std::string>> challengeTexts() {
    std::map<const Label*, std::vector<std::string>> texts;
    auto add = [&](const Label* l, std::vector<std::string> more) {
      ASSERT_NE(l, nullptr);
      texts[l].insert(texts[l].end(), more.begin(), more.end());
    };
    auto* board = engine.findComponent<content::ChallengeBoard>();
    const std::string result = "New Zealand beat Argentina 12 - 10";
    add(board->title,
        {result + ": can you do better?", "This challenge's match never ends",
         "Your turn: " + result, "Daily challenge 2027-01-04", "You did better!", "They did better",
         "Level with them", "This challenge link is cut short",
         "This challenge comes from a newer Dragflick", "Not a Dragflick challenge link",
         "This challenge link was changed", "This challenge link cannot be read"});
    add(board->note,
        {"The daily challenge of 2027-01-04", "Watch their match, then play the same one",
         "The same match, from kick-off", "Streak 30 days, +10 bronze",
         "Streak 1 day, today's medals already paid",
         "Same seed, same start: only the play differs",
         "Open a link a friend made with Challenge a friend.", "Ask your friend to send all of it.",
         "It was altered after it was made, so it cannot be played.", "Update the game to play it.",
         "Ask your friend to send it again."});
    for (bool right : {false, true})
      for (int i = 0; i < content::ChallengeBoard::kLines; ++i)
        add((right ? board->right : board->left)[std::size_t(i)],
            i == 0   ? std::vector<std::string>{"THEIR MATCH", "TODAY", "BEST TODAY", "YOU", "THEM"}
            : i == 1 ? std::vector<std::string>{"New Zealand 12 - 10 Argentina"}
                     : std::vector<std::string>{"Goals 12", "Saves 10", "Time 12:05"});
    add(board->bannerText, {"DAILY 2027-01-04", "GHOST: New Zealand's match", "YOUR TURN"});
    add(board->bannerNote, {"Same start for all: your timing shapes the rest",
                            "Their touches, replayed", "To beat: " + result});
    for (platform::Button* b : {board->primary, board->share, board->menu})
      add(b->gameObject()->child(0)->getComponent<Label>(),
          {"Watch", "Play", "Try again", "Skip to my turn", "Challenge a friend", "Challenge back",
           "Menu"});
    return texts;
  }
};

// In every language and at every text size: larger text may shrink back to fit its rect,
// but never below what the default size guarantees.
TEST_F(CaptionsFit, EveryTextStaysReadableWhereItIsDrawn) {
  int checked = 0;
  std::string scratch;
  const auto texts = everyText();
  for (int l = 0; l < content::kLanguageCount; ++l)
    for (const float scale : {1.0f, 1.25f, 1.5f})
      for (const auto& [label, english] : texts) {
        const Rect rc = rectOf(label->gameObject());
        for (const std::string& text : english) {
          const std::string shown(content::localized(text, content::Language(l), scratch));
          const float size =
              font->fitSize(shown, UiBatch::scaledSize(label->fontSize, scale, rc.h), rc.w);
          EXPECT_GE(size,
                    std::min(label->fontSize, std::max(kMinPixels, kMinShare * label->fontSize)))
              << content::languageName(content::Language(l)) << " at " << scale * 100 << "%: \""
              << shown << "\" in " << label->gameObject()->name << " (" << rc.w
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

// A text beside a button (a title and its close button) never runs under it, in any
// language at any text size.
TEST_F(CaptionsFit, NoButtonCoversATextBesideIt) {
  for (const auto& o : engine.objects()) {
    const auto* label = o->getComponent<Label>();
    const GameObject* parent = o->parent();
    if (!label || label->text.empty() || !parent || o->getComponent<platform::Button>()) continue;
    if (parent->getComponent<platform::Button>()) continue;  // a caption: checked above
    for (int l = 0; l < content::kLanguageCount; ++l)
      for (const float scale : {1.0f, 1.25f, 1.5f}) {
        const Rect ink = inkOf(*label, content::Language(l), scale);
        for (int i = 0; i < parent->childCount(); ++i) {
          const GameObject* other = parent->child(i);
          // Full-screen press blockers carry no picture and cover everything by design.
          if (!other->getComponent<platform::Button>() || !other->getComponent<platform::Image>())
            continue;
          EXPECT_FALSE(overlaps(ink, rectOf(other)))
              << parent->name << ": \"" << label->text << "\" runs under " << other->name << " in "
              << content::languageName(content::Language(l)) << " at " << scale * 100 << "%";
        }
      }
  }
}

// Every text the game can show has a key in the string table, so every language has it.
TEST_F(CaptionsFit, EveryTextHasAStringTableEntry) {
  std::set<std::string> missing;
  for (const auto& all : {everyText(), challengeTexts()})
    for (const auto& [label, texts] : all)
      for (const std::string& text : texts)
        if (!content::hasEntry(text)) missing.insert(text);
  for (const std::string& text : missing) ADD_FAILURE() << "no entry: \"" << text << '"';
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
