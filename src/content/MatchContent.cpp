// Match and tournament: the country data, the tournament selection panel, the bracket view,
// the pre-match and end panels, and the stadium backdrop.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/Kit.h"
#include "content/Pictures.h"
#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "match/BracketNames.h"
#include "match/BracketTrophy.h"
#include "match/Country.h"
#include "match/InterLevelManager.h"
#include "match/MatchEndPanel.h"
#include "match/MatchManager.h"
#include "match/MatchStartPanel.h"
#include "match/ResultLook.h"
#include "match/StadiumBackGroundManager.h"
#include "match/TournamentManager.h"
#include "match/TournamentsPanel.h"
#include "presentation/FrontLevelManager.h"
#include "presentation/RatingPanel.h"
#include "run/GroundManager.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
namespace kit = content::kit;

constexpr float W = platform::kReferenceWidth, H = platform::kReferenceHeight;
constexpr platform::Anchor kTop = platform::Anchor::top(), kBottom = platform::Anchor::bottom(),
                           kBottomLeft = platform::Anchor::bottomLeft();
constexpr int kScreenOrder = 10;

namespace look = kit::look;
using look::kText;
using look::kTitle;
const Color kMarker{0.22f, 0.3f, 0.5f, 1};         // every stage marker
const Color kMarkerCurrent{0.9f, 0.55f, 0.1f, 1};  // the stage being played
const Color kPlate{0.13f, 0.19f, 0.34f, 1};        // a bracket cell
const Color kJoin{0.45f, 0.52f, 0.68f, 1};         // the lines joining pairs to winners
const Color kPath = kTitle;                        // the player's road to the final
const Color kVictoryBanner = kTitle, kVictoryText{0.1f, 0.1f, 0.15f, 1};
const Color kLossBanner{0.5f, 0.13f, 0.14f, 1}, kLossText{0.95f, 0.88f, 0.88f, 1};

// A full-screen panel drawn above the HUD, hidden until the game shows it: on the screens'
// backdrop, or clear over the game.
GameObject* screen(PlayScreen& s, const char* name, bool backdrop) {
  GameObject* o = kit::fullScreen(
      backdrop ? kit::panel(s.canvas, name, {0, 0, W, H}, look::kScreenColour, look::kScreen)
               : kit::uiObject(s.canvas, name, {0, 0, W, H}));
  o->getComponent<platform::Widget>()->order = kScreenOrder;
  o->setActive(false);
  return o;
}

void buildTournamentPanel(PlayScreen& s, TournamentManager* tm) {
  GameObject* panel = screen(s, "TournamentPanel", true);
  auto* selection = panel->addComponent<TournamentsPanel>();
  kit::anchored(kit::label(panel, "Title", {0, 1120, W, 90}, "Choose a Competition",
                           look::kScreenTitleSize, kTitle),
                kTop);

  // Buttons are thumb-sized about the centres they always had, so taps land where they did.
  kit::withIcon(kit::button(panel, "FriendlyButton", {160, 957, 400, look::kThumb},
                            "Friendly Match", tm, &TournamentManager::startTournament,
                            bindings::TournamentManager::startTournament(0)),
                "icon/ball");

  // The competitions, in unlock order; each starts locked with its badge as child 1 (a
  // locked button draws dimmed until it opens).
  static constexpr const char* kCaptions[5] = {"Champions Trophy", "Marrowfen Cup", "World Cup",
                                               "World Hockey League", "Olympics"};
  for (int i = 0; i < 5; ++i) {
    const int type = i + 1;
    const Rect r{80, 797 - i * 128.0f, 560, look::kThumb};
    auto* b = kit::button(panel, std::string("Competition") + std::to_string(type), r, kCaptions[i],
                          tm, &TournamentManager::startTournament,
                          bindings::TournamentManager::startTournament(type), look::kMenu);
    b->interactable = false;
    constexpr float kBadge = 52, kBadgeMargin = 22;
    kit::image(b->gameObject(), "Lock",
               {r.w - kBadge - kBadgeMargin, (r.h - kBadge + kit::kLipRaise) / 2, kBadge, kBadge},
               "icon/lock", kTitle);
    // The competition's own trophy, larger than an icon, standing out of the button's top.
    constexpr float kTrophyH = 124, kTrophyW = kTrophyH * 2 / 3, kTrophyX = 4;
    kit::image(b->gameObject(), "Trophy", {kTrophyX, (r.h - kTrophyH) / 2 + 12, kTrophyW, kTrophyH},
               trophyPicture(type), {1, 1, 1, 1});
    // The same room on both sides keeps the caption centred once the badge is gone.
    kit::setCaptionRoom(b, kTrophyX + kTrophyW, kBadge + kBadgeMargin);
    selection->buttons.push_back(b->gameObject());
  }
  s.match.tournamentPanel = panel;
  s.panels.emplace_back("tournamentPanel", panel);
}

// The bracket: four columns of cells (16/8/4/2), a stage marker above each, lines joining
// each pair to the cell its winner moves on to, the player's road to the final (always the
// last cell of each column) in gold, and a button on.
GameObject* buildBracketView(PlayScreen& s, TournamentManager* tm, MatchManager* mm) {
  GameObject* panel = screen(s, "TeamStatusPanel", true);
  kit::anchored(kit::label(panel, "Title", {0, 1180, W, 80}, "Tournament Bracket",
                           look::kScreenTitleSize, kTitle),
                kTop);

  static constexpr const char* kStages[4] = {"Knock Outs", "Quarter Final", "Semi Final", "Final"};
  std::vector<platform::Image*>* columns[4] = {&tm->knockOutBlocks, &tm->quaterFinalBlocks,
                                               &tm->semifinalBlocks, &tm->FinalBlocks};
  constexpr float kColumnW = 150, kGap = 26, kLeft = (W - 4 * kColumnW - 3 * kGap) / 2;
  constexpr float kTopRow = 1080, kRowH = 54, kCellH = 44, kLine = 3;
  constexpr float kFlagW = 48, kFlagH = 32;
  auto columnX = [&](int k) { return kLeft + float(k) * (kColumnW + kGap); };
  auto cellY = [&](int k, int i) { return kTopRow - (float(i) + 0.5f) * kRowH * float(1 << k); };
  auto onPath = [](int k, int i) { return i == (16 >> k) - 1; };  // the player's cell

  auto* names = panel->addComponent<BracketNames>();
  names->cells.reserve(30);
  for (int k = 0; k < 4; ++k) {
    const float x = columnX(k);
    auto* marker = kit::image(panel, std::string("Marker") + kStages[k], {x, 1100, kColumnW, 56},
                              look::kPill, kMarker);
    kit::label(marker->gameObject(), "Caption", {6, 0, kColumnW - 12, 56}, kStages[k], 26, kText);
    tm->Images.push_back(marker);

    const int cells = 16 >> k;
    columns[k]->reserve(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i) {
      const float cy = cellY(k, i);
      const std::string id = std::to_string(k) + "_" + std::to_string(i);
      if (onPath(k, i))
        kit::panel(panel, "PathFrame" + id,
                   {x - kLine, cy - kCellH / 2 - kLine, kColumnW + 2 * kLine, kCellH + 2 * kLine},
                   kPath, look::kPlate);
      GameObject* plate = kit::panel(panel, "Cell" + id, {x, cy - kCellH / 2, kColumnW, kCellH},
                                     kPlate, look::kPlate);
      platform::Image* flag = kit::image(plate, "Flag", {6, (kCellH - kFlagH) / 2, kFlagW, kFlagH},
                                         look::kPlate, {1, 1, 1, 1});
      platform::Label* name = kit::label(
          plate, "Name", {kFlagW + 12, 0, kColumnW - kFlagW - 16, kCellH}, "", 22, kText);
      name->align = platform::Label::Align::Left;
      columns[k]->push_back(flag);
      names->cells.push_back({flag, name, -1});
    }
    if (k == 0) continue;
    // Join each pair of the column before to this column's cell (one group a column, each
    // within the number of children the UI draws).
    GameObject* lines = kit::uiObject(panel, "Joins" + std::to_string(k), {0, 0, W, H});
    lines->getComponent<platform::Widget>()->order = -1;  // under the cells
    const float x0 = columnX(k - 1) + kColumnW, xm = x0 + kGap / 2, x1 = x;
    for (int i = 0; i < cells; ++i) {
      const float ya = cellY(k - 1, 2 * i), yb = cellY(k - 1, 2 * i + 1), y = cellY(k, i);
      // Each half of a join in the colour of the cell it comes from; the player's half and
      // the line on to the next cell in gold.
      const Color ca = onPath(k - 1, 2 * i) ? kPath : kJoin;
      const Color cb = onPath(k - 1, 2 * i + 1) ? kPath : kJoin;
      const float inset = onPath(k, i) ? kLine : 0;  // the path's frame takes its edge
      const std::string id = std::to_string(k) + "_" + std::to_string(i);
      kit::image(lines, "JoinA" + id, {x0, ya - kLine / 2, xm - x0, kLine}, "", ca);
      kit::image(lines, "JoinB" + id, {x0, yb - kLine / 2, xm - x0, kLine}, "", cb);
      kit::image(lines, "JoinUpA" + id, {xm - kLine / 2, y, kLine, ya - y + kLine / 2}, "", ca);
      kit::image(lines, "JoinUpB" + id, {xm - kLine / 2, yb - kLine / 2, kLine, y - yb + kLine / 2},
                 "", cb);
      kit::image(lines, "JoinOn" + id, {xm, y - kLine / 2, x1 - xm - inset, kLine}, "",
                 onPath(k, i) ? kPath : kJoin);
    }
  }
  // Which next cell each pair feeds: column k's cells come after the columns before it.
  for (int k = 0, first = 0; k < 3; first += 16 >> k, ++k)
    for (int i = 0; i < (16 >> k); ++i)
      names->cells[std::size_t(first + i)].winner = first + (16 >> k) + i / 2;
  constexpr float kTrophyH = 210, kTrophyW = kTrophyH * 2 / 3;
  platform::Image* trophyImage =
      kit::image(panel, "Trophy",
                 {columnX(3) + (kColumnW - kTrophyW) / 2, cellY(3, 1) - kCellH / 2 - kTrophyH,
                  kTrophyW, kTrophyH},
                 "", {1, 1, 1, 0});
  auto* trophy = panel->addComponent<BracketTrophy>();  // after its image, as it always was
  trophy->image = trophyImage;
  for (int c = 1; c <= 5; ++c) trophy->trophies[std::size_t(c)] = trophyPicture(c);
  tm->NullSprite = std::string(look::kPlate);
  names->blank = tm->NullSprite;
  tm->FlagBackColors = {kMarker, kMarkerCurrent};

  kit::withIcon(
      kit::anchored(kit::withRole(kit::button(panel, "ContinueButton", {210, 55, 300, look::kThumb},
                                              "Continue", mm, &MatchManager::handleTeamStatusButton,
                                              bindings::MatchManager::handleTeamStatusButton),
                                  platform::Button::kMain),
                    kBottom),
      "icon/next");
  s.panels.emplace_back("teamStatusPanel", panel);
  return panel;
}

// Pre-match: a card with the competition, the stage and both flags; the captains stand in
// the open middle of the screen; the start button sits at the bottom.
GameObject* buildMatchStartPanel(PlayScreen& s) {
  GameObject* panel = screen(s, "MatchStartPanel", false);
  auto* start = panel->addComponent<MatchStartPanel>();
  GameObject* card = kit::anchored(
      kit::panel(panel, "Card", {40, 880, 640, 340}, look::kCardColour, look::kCard), kTop);
  start->MatchTypeText = kit::label(card, "MatchTypeText", {0, 250, 640, 70}, "", 48, kTitle);
  start->MatchLevelText = kit::label(card, "MatchLevelText", {0, 190, 640, 56}, "", 36, kText);
  kit::image(card, "CountryMount", {64, 24, 192, 132}, look::kPlate, kText);
  start->CountryImage = kit::image(card, "CountryImage", {70, 30, 180, 120}, "");
  kit::label(card, "Versus", {260, 50, 120, 80}, "VS", 56, kTitle);
  kit::image(card, "EnemyMount", {384, 24, 192, 132}, look::kPlate, kText);
  start->EnemyImage = kit::image(card, "EnemyImage", {390, 30, 180, 120}, "");
  kit::withIcon(
      kit::anchored(kit::withRole(kit::button(panel, "StartButton", {160, 90, 400, look::kThumb},
                                              "Start Match", start, &MatchStartPanel::startMatch,
                                              bindings::MatchStartPanel::startMatch),
                                  platform::Button::kMain),
                    kBottom),
      "icon/play");
  s.panels.emplace_back("matchStartPanel", panel);
  return panel;
}

GameObject* buildMatchEndPanel(PlayScreen& s) {
  GameObject* panel = screen(s, "MatchEndPanel", false);
  panel->addComponent<platform::PanelFadeIn>();  // it comes by itself, after the cheering
  auto* end = panel->addComponent<MatchEndPanel>();
  GameObject* card = kit::panel(panel, "Card", {40, 330, 640, 720}, look::kCardColour, look::kCard);
  end->TopPanel = kit::image(card, "TopPanel", {0, 600, 640, 120}, look::kButton, kTitle);
  end->MatchStatus = kit::label(card, "MatchStatus", {140, 610, 360, 100}, "", 66, kVictoryText);
  auto* look = panel->addComponent<ResultLook>();  // after the panel: it reads the status
  look->status = end->MatchStatus;
  look->banner = end->TopPanel;
  look->victoryBanner = kVictoryBanner, look->victoryText = kVictoryText;
  look->lossBanner = kLossBanner, look->lossText = kLossText;
  for (int side = 0; side < 2; ++side)
    look->medals[std::size_t(side)] =
        kit::image(card, side ? "VictoryMedalRight" : "VictoryMedalLeft",
                   {side ? 640 - 40 - 84.0f : 40, 618, 84, 84}, medalPicture(0))
            ->gameObject();
  kit::image(card, "CountryMount", {54, 374, 222, 152}, look::kPlate, kText);
  end->CountryImage = kit::image(card, "CountryImage", {60, 380, 210, 140}, "");
  kit::image(card, "EnemyMount", {364, 374, 222, 152}, look::kPlate, kText);
  end->EnemyImage = kit::image(card, "EnemyImage", {370, 380, 210, 140}, "");
  end->PlayerScore = kit::label(card, "PlayerScore", {60, 270, 210, 100}, "0", 80, kText);
  kit::label(card, "Dash", {270, 270, 100, 100}, "-", 80, kText);
  end->EnemyScore = kit::label(card, "EnemyScore", {370, 270, 210, 100}, "0", 80, kText);
  // Thumb-sized about the centres they always had.
  end->playNext = kit::withRole(kit::button(card, "NextButton", {170, 143, 300, look::kThumb},
                                            "Next", end, &MatchEndPanel::handleNextButtonPressed,
                                            bindings::MatchEndPanel::handleNextButtonPressed),
                                platform::Button::kMain);
  kit::withIcon(end->playNext, "icon/next");
  kit::withIcon(kit::button(card, "RetryButton", {40, 23, 270, look::kThumb}, "Retry", end,
                            &MatchEndPanel::handleRetryButton,
                            bindings::MatchEndPanel::handleRetryButton, look::kRetry),
                "icon/retry");
  kit::withIcon(kit::withRole(kit::button(card, "MenuButton", {330, 23, 270, look::kThumb}, "Menu",
                                          end, &MatchEndPanel::handleMenuButton,
                                          bindings::MatchEndPanel::handleMenuButton, look::kMenu),
                              platform::Button::kBack),
                "icon/home");
  s.match.endPanel = end;
  s.panels.emplace_back("matchEndPanel", panel);
  return panel;
}

}  // namespace

void buildMatch(PlayScreen& s) {
  s.begin(Step::buildMatch);
  GameObject* systems = s.engine.createObject("MatchSystems", s.root);

  auto* countries = systems->addComponent<InterLevelManager>();
  countries->Flags.reserve(kCountryCount);
  for (int c = 0; c < kCountryCount; ++c) countries->Flags.push_back(flagPicture(c));

  auto* match = systems->addComponent<MatchManager>();
  auto* tournament = systems->addComponent<TournamentManager>();
  auto* stadium = systems->addComponent<StadiumBackGroundManager>();
  for (int t = 0; t < 6; ++t) stadium->stadiumBacks.push_back(backdropPicture(t));

  buildTournamentPanel(s, tournament);
  GameObject* bracket = buildBracketView(s, tournament, match);
  GameObject* startPanel = buildMatchStartPanel(s);
  GameObject* endPanel = buildMatchEndPanel(s);

  match->tournamentManager = tournament;
  match->interlevelManager = countries;
  match->TournamentPanel = s.match.tournamentPanel;
  match->TeamStatusPanel = bracket;
  match->MatchStartPanel = startPanel;
  tournament->interlevelManager = countries;
  tournament->matchManager = match;
  tournament->TournamentPanel = s.match.tournamentPanel;
  tournament->MatchEndUI = endPanel;

  s.match.countries = countries;
  s.match.match = match;
  s.match.tournament = tournament;
  s.match.stadium = stadium;
}

void wireMatch(PlayScreen& s) {
  s.begin(Step::wireMatch);
  MatchManager* match = s.match.match;
  match->centerModeManager = &s.need<CentralModeManager>();
  match->ballPassPanel = s.panel("ballPassPanel");
  s.match.endPanel->ratingPanel = &s.need<RatingPanel>();

  // The round counter belongs to the HUD.
  if (GameObject* rounds = s.engine.find("RoundLabel"))
    match->Rounds = rounds->getComponent<platform::Label>();

  // Back to the front menu from the selection panel.
  kit::withIcon(
      kit::anchored(
          kit::withRole(
              kit::button(s.match.tournamentPanel, "BackButton", {40, 40, 200, look::kThumb},
                          "Back", &s.need<FrontLevelManager>(),
                          &FrontLevelManager::handleBackButtonPressed,
                          bindings::FrontLevelManager::handleBackButtonPressed, look::kMenu),
              platform::Button::kBack),
          kBottomLeft),
      "icon/back");

  // The backdrop shows on the stadium behind the pitch: the picture sits on that object
  // and is mirrored into its material.
  GameObject* backdrop = s.need<GroundManager>().stadium;
  if (!backdrop) backdrop = s.engine.createObject("StadiumBackdrop", s.root);
  auto* picture = backdrop->getComponent<platform::Image>();
  if (!picture) picture = backdrop->addComponent<platform::Image>();
  picture->picture = backdropPicture(0);
  s.match.stadium->stadimTexture = picture;
}

}  // namespace content
