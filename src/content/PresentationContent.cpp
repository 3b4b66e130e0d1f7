// Presentation: the HUD over the pitch, the front menu with its country selector, the pause
// and rating popups, the five sound players with every clip, the fireworks launcher and the
// kits and faces of the eight playable countries.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/ColourSafe.h"
#include "content/Kit.h"
#include "content/Pictures.h"
#include "content/PlayScreen.h"
#include "content/SettingsPanel.h"
#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/Country.h"
#include "match/InterLevelManager.h"
#include "match/MatchEndPanel.h"
#include "player/Player.h"
#include "presentation/AvatarStaging.h"
#include "presentation/CrackerManager.h"
#include "presentation/CurrentCountryMark.h"
#include "presentation/DressManager.h"
#include "presentation/FirstMatchHints.h"
#include "presentation/FrontLevelManager.h"
#include "presentation/HiddenUnderScreens.h"
#include "presentation/HudCaptions.h"
#include "presentation/MirrorWhenLeftHanded.h"
#include "presentation/PausePanel.h"
#include "presentation/RatingPanel.h"
#include "presentation/RatingPrompt.h"
#include "presentation/ShowsWith.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"
#include "run/GroundManager.h"

namespace content {

namespace {

using platform::AnimProperty;
using platform::Color;
using platform::GameObject;
using platform::Rect;
using A = platform::Anchor;

constexpr float W = platform::kReferenceWidth, H = platform::kReferenceHeight;
constexpr int kHudOrder = 0, kScreenOrder = 10, kPopupOrder = 20;

namespace look = kit::look;
using look::kHint;
using look::kText;
using look::kTitle;
const Color kScoreboard{0.05f, 0.08f, 0.17f, 0.9f};
const Color kPauseColour{0.1f, 0.15f, 0.3f, 0.92f};  // a button among the HUD's chips
const Color kCurrentColour{0.3f, 0.48f, 0.88f, 1};   // the selector's current country
const Color kGolden{1.0f, 0.8f, 0.2f, 1};            // the golden round's word
const Color kMedalColours[3] = {
    {1.0f, 0.8f, 0.2f, 1}, {0.8f, 0.84f, 0.9f, 1}, {0.8f, 0.5f, 0.25f, 1}};

// Every clip by the name of the field that holds it; the mixer makes the samples from it.
// Lengths match the synthesised sounds, so isPlaying tells the truth.
const platform::AudioClip kWhistle{"Whistle", 0.9f};
const platform::AudioClip kStadiumLoop{"stadiumLoop", 6.0f};
const platform::AudioClip kGoalCheer{"goalCheer", 3.5f};
const platform::AudioClip kBackGroundMusic{"backGroundMusic", 8.0f, true};
const platform::AudioClip kBallHockeyHit{"ballHockeyHit", 0.15f};
const platform::AudioClip kBallGoalieHit{"ballGoalieHit", 0.25f};
const platform::AudioClip kWhistleSound{"whistleSound", 0.6f};
const platform::AudioClip kPickUpSound{"pickUpSound", 0.35f};
const platform::AudioClip kHockeySound{"hockeySound", 0.1f};
const platform::AudioClip kDiveSounds[3] = {
    {"diveSounds0", 0.45f}, {"diveSounds1", 0.5f}, {"diveSounds2", 0.55f}};
const platform::AudioClip kFireworks{"fireworks", 4.0f};

template <class T>
void collectAll(GameObject* o, std::vector<T*>& out) {
  if (auto* c = o->getComponent<T>()) out.push_back(c);
  for (int i = 0; i < o->childCount(); ++i) collectAll(o->child(i), out);
}

void setOrder(GameObject* o, int order) {
  o->getComponent<platform::Widget>()->order = order;
}

template <class T>
T* mirrored(T* part) {
  GameObject* o;
  if constexpr (std::is_same_v<T, GameObject>)
    o = part;
  else
    o = part->gameObject();
  o->addComponent<MirrorWhenLeftHanded>();
  return part;
}

// A modal popup takes every press that misses its own buttons: an unbound full-screen button
// under them, so nothing behind it is pressed and no swipe reaches the pitch. Make it the
// popup's first child, so its own buttons draw over it.
void blockPresses(GameObject* popup) {
  kit::fullScreen(kit::uiObject(popup, "Blocker", {}))->addComponent<platform::Button>();
}

// A flash pops in, holds for about a second and fades out. UI time: it plays on while the
// game is frozen, so a message never hangs on screen over a paused or tackled run.
std::shared_ptr<const platform::AnimatorController> flashController() {
  platform::AnimState idle, flash;
  idle.name = "Idle";
  flash.name = "flashText";
  flash.length = 1.6f;
  flash.tracks.push_back(
      {"", AnimProperty::Scale, {{0, 0.4f}, {0.07f, 1.15f}, {0.13f, 1}, {1, 1}}, false});
  flash.tracks.push_back(
      {"", AnimProperty::Alpha, {{0, 0}, {0.05f, 1}, {0.75f, 1}, {1, 0}}, false});
  platform::AnimLayer layer;
  layer.name = "Base";
  layer.defaultState = "Idle";
  layer.states = {idle, flash};
  auto c = std::make_shared<platform::AnimatorController>();
  c->name = "flashText";
  c->layers.push_back(std::move(layer));
  return c;
}

// A counter swells and settles back when its value is written.
std::shared_ptr<const platform::AnimatorController> medalController() {
  platform::AnimState idle, pulse;
  idle.name = "Idle";
  pulse.name = "MedalText";
  pulse.length = 0.4f;
  pulse.tracks.push_back({"", AnimProperty::Scale, {{0, 1}, {0.35f, 1.4f}, {1, 1}}, false});
  platform::AnimLayer layer;
  layer.name = "Base";
  layer.defaultState = "Idle";
  layer.states = {idle, pulse};
  auto c = std::make_shared<platform::AnimatorController>();
  c->name = "MedalText";
  c->layers.push_back(std::move(layer));
  return c;
}

void animate(platform::Label* label, std::shared_ptr<const platform::AnimatorController> c) {
  auto* anim = label->gameObject()->addComponent<platform::Animator>();
  anim->useUnscaledTime = true;
  anim->setController(std::move(c));
}

// Top bar: both flags and the score, with the round counter, the goal distance and the
// pause button hanging below it (all of it only during a match).
void buildTopPanel(PlayScreen& s, GameObject* hud, UIManager* ui, PausePanel* pause) {
  // A scoreboard card along the top edge, the flags mounted on plates.
  GameObject* bar =
      kit::anchored(kit::panel(hud, "TopPanel", {12, 1156, W - 24, 112}, kScoreboard, look::kCard),
                    A::topStretch());
  ui->topPanel = bar;
  kit::image(bar, "PlayerFlagMount", {10, 16, 132, 84}, look::kPlate, kText);
  ui->countryFlag = kit::image(bar, "PlayerFlag", {16, 22, 120, 72}, flagPicture(0));
  ui->playerScore = kit::label(bar, "PlayerScore", {158, 6, 120, 100}, "0", 76, kText);
  kit::label(bar, "Dash", {288, 6, 120, 100}, "-", 76, kTitle);
  ui->enemyScore = kit::label(bar, "EnemyScore", {418, 6, 120, 100}, "0", 76, kText);
  kit::image(bar, "EnemyFlagMount", {554, 16, 132, 84}, look::kPlate, kText);
  ui->enemyFlag = kit::image(bar, "EnemyFlag", {560, 22, 120, 72}, flagPicture(2));

  // Chips hanging below it: the round, the distance to the goal, and the pause button.
  GameObject* round = kit::anchored(
      kit::panel(bar, "RoundBox", {8, -84, 150, 80}, look::kChipColour, look::kPill), A::left());
  auto* captions = hud->addComponent<HudCaptions>();
  captions->roundCaption = kit::label(round, "Caption", {0, 46, 150, 28}, "ROUND", 22, kHint);
  captions->roundNumber =
      kit::label(round, "RoundLabel", {0, 4, 150, 48}, "1", 44, kText)->gameObject();
  captions->goldenRoundWord =
      kit::label(round, "GoldenRound", {0, 4, 150, 48}, "ROUND", 36, kGolden)->gameObject();
  captions->goldenRoundWord->setActive(false);

  GameObject* distance =
      kit::panel(bar, "GoalDistanceBox", {238, -104, 220, 100}, look::kChipColour, look::kPill);
  s.presentation.goalDistance =
      kit::label(distance, "GoalDistance", {0, 28, 220, 70}, "0", 62, kText);
  kit::label(distance, "Caption", {0, 6, 220, 26}, "TO GOAL", 22, kHint);
  captions->goalDistanceBox = distance;

  // A round thumb-sized button, centred where the smaller one was so taps land alike.
  platform::Button* pauseButton =
      kit::withRole(kit::button(bar, "PauseButton", {591, -105, look::kThumb, look::kThumb}, "",
                                pause, &PausePanel::pauseButtonPressed,
                                bindings::PausePanel::pauseButtonPressed, kPauseColour),
                    platform::Button::kBack);
  kit::anchored(pauseButton, A::right());
  kit::withIcon(pauseButton, "icon/pause");
  captions->pauseButton = pauseButton->gameObject();
  mirrored(pauseButton);
  mirrored(round);
  bar->setActive(false);
}

void buildMedalCounters(PlayScreen& s, GameObject* hud, UIManager* ui) {
  // Each counter on a dark chip, so it reads over the crowd.
  GameObject* row = kit::anchored(kit::uiObject(hud, "Medals", {20, 990, 468, 56}), A::topLeft());
  s.presentation.medals = row;
  platform::Label** labels[3] = {&ui->GoldMedal, &ui->SilverMedal, &ui->BronzeMedal};
  static constexpr const char* kNames[3] = {"GoldMedal", "SilverMedal", "BronzeMedal"};
  auto controller = medalController();
  for (int m = 0; m < 3; ++m) {
    const float x = float(m) * 159;
    kit::image(row, std::string(kNames[m]) + "Chip", {x, 0, 150, 56}, look::kPill,
               look::kChipColour);
    kit::image(row, std::string(kNames[m]) + "Icon", {x + 8, 6, 44, 44}, medalPicture(m));
    platform::Label* l = kit::label(row, kNames[m], {x + 54, 0, 88, 56}, "0", 32, kMedalColours[m]);
    l->align = platform::Label::Align::Left;
    animate(l, controller);
    *labels[m] = l;
  }
}

// The shot clock: a bar along the bottom edge of the screen, clear of the shooter, the
// ball and the keeper. The yellow is the time left: the face darkens it from the left as
// the clock runs (its fill is the elapsed part). The face's second child is the caption.
void buildShotClock(PlayScreen& s, GameObject* hud) {
  constexpr float kBar = 28;
  GameObject* panel = kit::anchored(kit::uiObject(hud, "ShotClock", {0, 0, W, H}), A::stretch());
  kit::anchored(kit::image(panel, "ClockBack", {0, 0, W, kBar}, "", {1.0f, 0.84f, 0.3f, 0.95f}),
                A::bottomStretch());
  platform::Image* face = kit::anchored(
      kit::image(panel, "ClockFace", {0, 0, W, kBar}, "", {0.05f, 0.08f, 0.16f, 0.9f}),
      A::bottomStretch());
  face->fill = platform::Image::Fill::Horizontal;
  face->fillAmount = 0;
  kit::anchored(kit::image(face->gameObject(), "ClockEdge", {0, kBar, W, 3}, "", {1, 1, 1, 0.7f}),
                A::bottomStretch());
  kit::anchored(kit::label(face->gameObject(), "Caption", {0, kBar + 10, W, 56}, "", 40, kText),
                A::bottomStretch())
      ->shadow = look::kTextShadow;
  panel->setActive(false);
  s.presentation.clockFace = face;
  s.presentation.shotClock = panel;
}

// Hints for a new player, low on the screen above the clock's caption, each on a dim card.
void buildHints(PlayScreen& s, GameObject* hud, FirstMatchHints* hints) {
  auto card = [&](const char* name, Rect r, std::string_view surface) {
    GameObject* c =
        kit::anchored(kit::panel(hud, name, r, look::kChipColour, surface), A::bottom());
    c->setActive(false);
    return c;
  };
  // The swipe arrows, in the swipe directions' order (Left, Right, Top, Bottom, LeftTop,
  // RightTop).
  auto arrow = [](GameObject* parent, int dir, Rect r) {
    kit::image(parent, "Arrow" + std::to_string(dir), r, "icon/swipe" + std::to_string(dir),
               kTitle);
  };

  GameObject* dodge = card("DodgeHint", {80, 130, 560, 76}, look::kPill);
  arrow(dodge, 0, {20, 14, 48, 48});
  arrow(dodge, 1, {492, 14, 48, 48});
  kit::label(dodge, "Caption", {64, 0, 432, 76}, "Swipe left or right to dodge", 32, kText);

  // Six ways to swipe, laid out as they point around the ball.
  GameObject* aim = card("AimHint", {200, 110, 320, 250}, look::kCard);
  kit::label(aim, "Caption", {0, 200, 320, 44}, "Swipe to aim", 32, kText);
  constexpr float kCell = 58, x0 = (320 - 3 * kCell) / 2, y0 = 12;
  const struct {
    int dir, col, row;
  } cells[6] = {{4, 0, 2}, {2, 1, 2}, {5, 2, 2}, {0, 0, 1}, {1, 2, 1}, {3, 1, 0}};
  for (const auto& c : cells)
    arrow(aim, c.dir, {x0 + c.col * kCell + 4, y0 + c.row * kCell + 4, kCell - 8, kCell - 8});
  kit::image(aim, "Ball", {x0 + kCell + 17, y0 + kCell + 17, 24, 24}, "radial", kText);

  GameObject* dive = card("DiveHint", {100, 110, 520, 76}, look::kPill);
  kit::label(dive, "Caption", {0, 0, 520, 76}, "Watch the ball: swipe to dive", 32, kText);

  hints->dodgeHint = dodge;
  hints->aimHint = aim;
  hints->diveHint = dive;
  s.panels.emplace_back("dodgeHint", dodge);
  s.panels.emplace_back("aimHint", aim);
  s.panels.emplace_back("diveHint", dive);
}

void buildHud(PlayScreen& s, UIManager* ui, PausePanel* pause) {
  GameObject* hud = kit::fullScreen(kit::uiObject(s.canvas, "HUD", {0, 0, W, H}));
  setOrder(hud, kHudOrder);
  s.presentation.hud = hud;

  buildTopPanel(s, hud, ui, pause);
  buildMedalCounters(s, hud, ui);
  buildShotClock(s, hud);
  buildHints(s, hud, ui->gameObject()->addComponent<FirstMatchHints>());

  ui->flashText = kit::label(hud, "FlashText", {0, 760, W, 130}, "", 76, kTitle);
  ui->flashText->shadow = look::kTextShadow;
  animate(ui->flashText, flashController());

  // The skip prompt: a tap anywhere on the screen skips, so its button (bound in wire, once
  // the crowd manager is known) is the whole safe area; the pill, thumb-sized about the
  // centre it always had, says so.
  GameObject* skip = kit::anchored(kit::uiObject(hud, "SkipText", {0, 0, W, H}), A::stretch());
  GameObject* pill =
      kit::panel(skip, "Pill", {200, 27, 320, look::kThumb}, look::kChipColour, look::kPill);
  kit::label(pill, "Caption", {0, 0, 320, look::kThumb}, "TAP TO SKIP  >>", 32, kText);
  kit::anchored(pill, A::bottom());
  skip->setActive(false);
  ui->skipText = skip;

  GameObject* over =
      kit::panel(hud, "MatchOver", {60, 150, 600, 160}, look::kCardColour, look::kCard);
  kit::label(over, "Caption", {0, 20, 600, 120}, "MATCH OVER", 84, kTitle);
  kit::anchored(over, A::bottom());
  over->setActive(false);
  ui->MatchOver = over;

  ui->DebugLogUI = kit::label(hud, "DebugLog", {10, 8, 500, 28}, "", 18, kHint);
  ui->DebugLogUI->align = platform::Label::Align::Left;
  kit::anchored(ui->DebugLogUI, A::bottomLeft());

  // The white of a tackle's contact, over the pitch and under the veil (the effects drive it).
  kit::fullScreen(kit::panel(hud, "ImpactFlash", {0, 0, W, H}, {1, 1, 1, 0}))->setActive(false);

  // Last, so it dims the rest of the HUD; screens and popups draw above it.
  GameObject* back =
      kit::fullScreen(kit::panel(hud, "BackPanel", {0, 0, W, H}, look::kVeilColour, look::kVeil));
  back->addComponent<platform::PanelFadeIn>();
  back->setActive(false);
  ui->BackPanel = back;

  s.panels.emplace_back("topPanel", ui->topPanel);
  s.panels.emplace_back("skipText", skip);
  s.panels.emplace_back("matchOver", over);
  s.panels.emplace_back("backPanel", back);
  s.panels.emplace_back("shotClock", s.presentation.shotClock);
  s.panels.emplace_back("medalCounters", s.presentation.medals);
}

void buildFrontMenu(PlayScreen& s, FrontLevelManager* front, GameObject* menu) {
  // The title at the top, the buttons at the bottom; the pitch shows between them.
  // The title at the top, the buttons at the bottom; the pitch shows between them. Buttons
  // grew to a thumb's size about the centres they had, so taps land where they did.
  for (platform::Label* l :
       {kit::label(menu, "Title", {0, 1110, W, 120}, "DRAGFLICK", 104, kTitle),
        kit::label(menu, "Subtitle", {0, 1060, W, 50}, "FIELD HOCKEY IN A SWIPE", 32, kHint)})
    kit::anchored(l, A::top())->shadow = look::kTextShadow;

  kit::anchored(kit::image(menu, "SelectedCountryMount", {114, 339, 142, 92}, look::kPlate, kText),
                A::bottom());
  front->selectedCountry = kit::anchored(
      kit::image(menu, "SelectedCountry", {120, 345, 130, 80}, flagPicture(0)), A::bottom());
  kit::anchored(kit::button(menu, "CountryButton", {270, 330, 330, look::kThumb}, "Change Country",
                            front, &FrontLevelManager::launchCountrySelector,
                            bindings::FrontLevelManager::launchCountrySelector, look::kMenu),
                A::bottom());
  platform::Button* play =
      kit::anchored(kit::withRole(kit::button(menu, "PlayButton", {30, 165, 400, 130}, "PLAY",
                                              front, &FrontLevelManager::handlePlayButtonPressed,
                                              bindings::FrontLevelManager::handlePlayButtonPressed),
                                  platform::Button::kMain),
                    A::bottom());
  kit::withIcon(play, "icon/play");
  platform::Button* rate =
      kit::anchored(kit::button(menu, "RateButton", {500, 27, 200, look::kThumb}, "Rate", front,
                                &FrontLevelManager::rateButtonPressed,
                                bindings::FrontLevelManager::rateButtonPressed, look::kQuiet),
                    A::bottomRight());
  kit::withIcon(rate, "icon/star", kTitle);
  mirrored(rate);

  // The selector offers only the playable countries: they alone have kits and faces. The
  // menu dims behind it, as behind every popup.
  GameObject* veil = kit::fullScreen(
      kit::panel(menu, "CountrySelectorVeil", {0, 0, W, H}, look::kVeilColour, look::kVeil));
  setOrder(veil, kPopupOrder);
  GameObject* selector =
      kit::panel(menu, "CountrySelector", {60, 260, 600, 760}, look::kCardColour, look::kCard);
  setOrder(selector, kPopupOrder);
  blockPresses(selector);  // its margins lie over the play and country buttons
  // The title keeps clear of the close button, with the same room on its other side.
  kit::label(selector, "Title", {110, 670, 380, 70}, "Choose Your Country", 46, kTitle);
  auto* mark = selector->addComponent<CurrentCountryMark>();
  mark->ring = kit::panel(selector, "CurrentCountryMark", {}, kTitle, look::kButton)
                   ->getComponent<platform::Widget>();
  mark->normal = look::kMenu;
  mark->current = kCurrentColour;
  for (int c = 0; c < kPlayableCountryCount; ++c) {
    const Rect r{30 + float(c % 2) * 280, 520 - float(c / 2) * 140, 260, 120};
    platform::Button* b =
        kit::button(selector, std::string("Country") + std::to_string(c), r, fullName(Country(c)),
                    front, &FrontLevelManager::handleCSpressed,
                    bindings::FrontLevelManager::handleCSpressed(c), look::kMenu);
    kit::setCaptionRoom(b, 96, 0);
    b->gameObject()->child(0)->getComponent<platform::Label>()->fontSize = 28;
    kit::image(b->gameObject(), "Flag", {12, 32, 84, 56}, flagPicture(c));
    mark->buttons[std::size_t(c)] = b;
  }
  // Round, on the card's corner, centred where the smaller one was.
  platform::Button* close =
      kit::withRole(kit::button(selector, "CloseButton", {497, 657, look::kThumb, look::kThumb},
                                "X", front, &FrontLevelManager::handleCScloseButton,
                                bindings::FrontLevelManager::handleCScloseButton, look::kQuiet),
                    platform::Button::kBack);
  close->gameObject()->getComponent<platform::Image>()->picture = look::kPill;
  selector->setActive(false);
  veil->setActive(false);
  auto* dims = menu->addComponent<ShowsWith>();
  dims->shown = veil, dims->with = selector;
  front->countrySelector = selector;

  s.panels.emplace_back("frontMenu", menu);
  s.panels.emplace_back("countrySelector", selector);
}

PausePanel* buildPausePanel(PlayScreen& s) {
  GameObject* panel = kit::fullScreen(
      kit::panel(s.canvas, "PausePanel", {0, 0, W, H}, look::kVeilColour, look::kVeil));
  setOrder(panel, kPopupOrder);
  auto* pause = panel->addComponent<PausePanel>();
  blockPresses(panel);
  GameObject* card =
      kit::panel(panel, "Card", {110, 440, 500, 420}, look::kCardColour, look::kCard);
  kit::label(card, "Title", {0, 320, 500, 80}, "PAUSED", look::kCardTitleSize, kTitle);
  kit::withIcon(kit::withRole(kit::button(card, "ResumeButton", {75, 175, 350, look::kThumb},
                                          "Resume", pause, &PausePanel::resumeButtonPressed,
                                          bindings::PausePanel::resumeButtonPressed),
                              platform::Button::kMainAndBack),
                "icon/play");
  kit::withIcon(kit::button(card, "MenuButton", {75, 45, 350, look::kThumb}, "Menu", pause,
                            &PausePanel::menuButtonPressed, bindings::PausePanel::menuButtonPressed,
                            look::kMenu),
                "icon/home");
  panel->setActive(false);
  s.panels.emplace_back("pausePanel", panel);
  return pause;
}

void buildRatingPanel(PlayScreen& s) {
  GameObject* panel = kit::fullScreen(
      kit::panel(s.canvas, "RatingPanel", {0, 0, W, H}, look::kVeilColour, look::kVeil));
  setOrder(panel, kPopupOrder);
  auto* rating = panel->addComponent<RatingPanel>();
  blockPresses(panel);
  GameObject* card =
      kit::panel(panel, "Card", {80, 420, 560, 460}, look::kTopCardColour, look::kCard);
  kit::label(card, "Title", {0, 350, 560, 80}, "Champions!", look::kCardTitleSize, kTitle);
  kit::label(card, "Question", {0, 280, 560, 50}, "Enjoying Dragflick?", 38, kText);
  kit::label(card, "Hint", {0, 230, 560, 44}, "Rate it on the store", 30, kHint);
  platform::Button* answers[2] = {
      kit::withRole(
          kit::button(card, "YesButton", {35, 55, 240, look::kThumb}, "Rate Now", rating,
                      &RatingPanel::yesButtonPressed, bindings::RatingPanel::yesButtonPressed),
          platform::Button::kMain),
      kit::withRole(kit::button(card, "NoButton", {285, 55, 240, look::kThumb}, "Later", rating,
                                &RatingPanel::noButtonPressed,
                                bindings::RatingPanel::noButtonPressed, look::kQuiet),
                    platform::Button::kBack)};
  for (platform::Button* b : answers)
    b->gameObject()->child(0)->getComponent<platform::Label>()->fontSize = 38;
  kit::withIcon(answers[0], "icon/star", kTitle);
  panel->setActive(false);
  s.presentation.rating = rating;
  s.panels.emplace_back("ratingPanel", panel);
}

void buildSound(PlayScreen& s) {
  GameObject* sound = s.engine.createObject("Sound", s.root);
  // The players first, so they are awake before the manager starts the music.
  auto player = [&](const char* object, const char* name) {
    auto* p = s.engine.createObject(object, sound)->addComponent<platform::AudioPlayer>();
    p->playerName = name;
    return p;
  };
  platform::AudioPlayer* players[5] = {
      player("PrimaryPlayer", "primary"), player("SecondaryPlayer", "secondary"),
      player("ThirdPlayer", "third"), player("FourthPlayer", "fourth"),
      player("FifthPlayer", "fifth")};
  players[0]->loop = true;
  players[0]->volume = 0.6f;  // music and ambience sit under the effects

  auto* sm = sound->addComponent<SoundManager>();
  sm->Whistle = &kWhistle;
  sm->stadiumLoop = &kStadiumLoop;
  sm->goalCheer = &kGoalCheer;
  sm->backGroundMusic = &kBackGroundMusic;
  sm->ballHockeyHit = &kBallHockeyHit;
  sm->ballGoalieHit = &kBallGoalieHit;
  sm->whistleSound = &kWhistleSound;
  sm->pickUpSound = &kPickUpSound;
  sm->hockeySound = &kHockeySound;
  for (const auto& clip : kDiveSounds) sm->diveSounds.push_back(&clip);
  sm->primaryPlayer = players[0];
  sm->secondaryPlayer = players[1];
  sm->thirdPlayer = players[2];
  sm->fourthPlayer = players[3];
  sm->fifthPlayer = players[4];
}

// Above the pitch some way beyond the celebrating crowd, so the run camera sees the bursts
// (x within 2.8 and y within 1.8 of this point) fill the sky over the cheering squad.
void buildCrackers(PlayScreen& s) {
  GameObject* launcher = s.engine.createObject("Crackers", s.root);
  launcher->localPosition = {0, 4.6f, 14};
  auto* source = launcher->addComponent<platform::AudioPlayer>();
  source->playerName = "cracker";
  source->clip = &kFireworks;
  auto* cracker = launcher->addComponent<CrackerManager>();
  cracker->source = source;
}

void buildDress(PlayScreen& s) {
  auto* dress = s.engine.createObject("DressManager", s.root)->addComponent<DressManager>();
  DressManager::Pictures* sets[kPlayableCountryCount] = {
      &dress->IndianFaces, &dress->PakFaces, &dress->AusFaces, &dress->EngFaces,
      &dress->ArgFaces,    &dress->CanFaces, &dress->NzwFaces, &dress->GerFaces};
  for (int c = 0; c < kPlayableCountryCount; ++c) {
    for (int f = 0; f < kFacesPerCountry; ++f) sets[c]->push_back(facePicture(c, f));
    dress->Dress.push_back(kitPicture(c));
    dress->SecondDress.push_back(kitPicture(c, true));
    for (int o = 0; o < kPlayableCountryCount; ++o) dress->kitClashes.push_back(kitsClash(c, o));
  }
  dress->FaceTex.reserve(32);
  dress->dressTex.reserve(32);
  s.presentation.dress = dress;
}

}  // namespace

// Settings, row by row: its name on the left; a value between - and + for the volumes, the
// language and the text size; a switch showing its state for the others.
constexpr const char* kSettingNames[SettingsPanel::kRows] = {
    "Sound effects", "Music",          "Vibration",   "Language",
    "Text size",     "Reduced motion", "Left-handed", "Colour-safe teams"};

void buildSettingsPanel(PlayScreen& s) {
  using Key = platform::Settings::Key;
  GameObject* panel = kit::fullScreen(
      kit::panel(s.canvas, "SettingsPanel", {0, 0, W, H}, look::kVeilColour, look::kVeil));
  setOrder(panel, kPopupOrder + 5);  // over the pause panel it opens from
  auto* settings = panel->addComponent<SettingsPanel>();
  blockPresses(panel);
  constexpr float kRowH = look::kThumb, kGap = 10;
  // Every setting's row and the progress code's.
  constexpr float kCardH = 150 + (SettingsPanel::kRows + 1) * (kRowH + kGap);
  GameObject* card = kit::panel(panel, "Card", {10, (H - kCardH) / 2, W - 20, kCardH},
                                look::kCardColour, look::kCard);
  // Centred, clear of the close button on either side, at every text size.
  constexpr float kTitleInset = 20 + look::kThumb + 10;
  kit::label(card, "Title", {kTitleInset, kCardH - 110, W - 20 - 2 * kTitleInset, 90}, "SETTINGS",
             look::kCardTitleSize, kTitle);
  platform::Button* close = kit::withRole(
      kit::button(card, "CloseButton",
                  {W - 20 - 20 - look::kThumb, kCardH - 120, look::kThumb, look::kThumb}, "",
                  settings, &SettingsPanel::closeSettings, bindings::SettingsPanel::closeSettings,
                  look::kQuiet),
      platform::Button::kBack);
  kit::withIcon(close, "icon/close");
  // Vibration last, after the progress code: where the device cannot vibrate its row is
  // hidden, leaving no gap.
  auto rowY = [&](int place) { return kCardH - 150 - float(place + 1) * (kRowH + kGap) + kGap; };
  for (int k = 0; k < SettingsPanel::kRows; ++k) {
    const int place = k == Key::Vibration ? SettingsPanel::kRows : k - (k > Key::Vibration);
    const float y = rowY(place);
    GameObject* row =
        kit::uiObject(card, std::string("Row") + std::to_string(k), {14, y, W - 48, kRowH});
    platform::Label* name =
        kit::label(row, "Name", {10, 0, 270, kRowH}, kSettingNames[k], 30, kText);
    name->align = platform::Label::Align::Left;
    const bool both = platform::Settings::range(Key(k)).max > 1;
    if (both) {
      kit::button(row, "Down", {290, 0, look::kThumb, kRowH}, "-", settings,
                  &SettingsPanel::stepDown, bindings::SettingsPanel::stepDown(k), look::kMenu);
      settings->values[std::size_t(k)] = kit::label(
          row, "Value", {290 + look::kThumb, 0, 562 - 290 - look::kThumb, kRowH}, "", 34, kTitle);
      kit::button(row, "Up", {562, 0, look::kThumb, kRowH}, "+", settings, &SettingsPanel::stepUp,
                  bindings::SettingsPanel::stepUp(k), look::kMenu);
    } else {
      platform::Button* b =
          kit::button(row, "Switch", {290, 0, 562 + look::kThumb - 290, kRowH}, "", settings,
                      &SettingsPanel::stepUp, bindings::SettingsPanel::stepUp(k), look::kMenu);
      settings->values[std::size_t(k)] = b->gameObject()->child(0)->getComponent<platform::Label>();
    }
    settings->rows[std::size_t(k)] = row;
  }
  kit::button(card, "ProgressCodeButton", {24, rowY(SettingsPanel::kRows - 1), W - 68, kRowH},
              "Progress code", settings, &SettingsPanel::progressCodePressed,
              bindings::SettingsPanel::progressCodePressed, look::kMenu);
  panel->setActive(false);
  s.panels.emplace_back("settingsPanel", panel);
  s.presentation.settings = settings;
}

// The progress code over the settings: the code large, Copy and Paste, two lines of what
// came of them, and a close button.
void buildProgressCodePanel(PlayScreen& s) {
  GameObject* panel = kit::fullScreen(
      kit::panel(s.canvas, "ProgressCodePanel", {0, 0, W, H}, look::kVeilColour, look::kVeil));
  setOrder(panel, kPopupOrder + 6);  // over the settings it opens from
  auto* code = panel->addComponent<ProgressCodePanel>();
  blockPresses(panel);
  constexpr float kCardH = 760;
  GameObject* card = kit::panel(panel, "Card", {10, (H - kCardH) / 2, W - 20, kCardH},
                                look::kCardColour, look::kCard);
  constexpr float kTitleInset = 20 + look::kThumb + 10;
  kit::label(card, "Title", {kTitleInset, kCardH - 110, W - 20 - 2 * kTitleInset, 90},
             "PROGRESS CODE", look::kCardTitleSize, kTitle);
  kit::withIcon(kit::withRole(kit::button(card, "CloseButton",
                                          {W - 20 - 20 - look::kThumb, kCardH - 120, look::kThumb,
                                           look::kThumb},
                                          "", code, &ProgressCodePanel::closePressed,
                                          bindings::ProgressCodePanel::closePressed, look::kQuiet),
                              platform::Button::kBack),
                "icon/close");
  kit::label(card, "Note", {30, kCardH - 180, W - 80, 50}, "Your medals, country and competitions",
             26, kText);
  kit::label(card, "Note2", {30, kCardH - 225, W - 80, 50}, "to carry to another device", 26,
             kText);
  code->code = kit::label(card, "Code", {30, kCardH - 330, W - 80, 90}, "", 44, kTitle);
  kit::button(card, "CopyButton", {30, 250, (W - 100) / 2, look::kThumb}, "Copy", code,
              &ProgressCodePanel::copyPressed, bindings::ProgressCodePanel::copyPressed,
              look::kMenu);
  kit::button(card, "PasteButton", {50 + (W - 100) / 2, 250, (W - 100) / 2, look::kThumb},
              "Paste a code", code, &ProgressCodePanel::pastePressed,
              bindings::ProgressCodePanel::pastePressed, look::kMenu);
  for (int i = 0; i < 3; ++i)
    code->message[std::size_t(i)] =
        kit::label(card, "Message" + std::to_string(i), {30, 170 - 55.0f * float(i), W - 80, 50},
                   "", 26, i == 0 ? kTitle : kText);
  panel->setActive(false);
}

// A gear on the front menu's bottom corner (the rate button has the other) and one on the
// pause card's corner, clear of its title.
void bindGears(PlayScreen& s) {
  SettingsPanel* settings = s.presentation.settings;
  GameObject* menu = s.presentation.front->gameObject();
  platform::Button* gear =
      kit::anchored(kit::button(menu, "SettingsButton", {20, 27, look::kThumb, look::kThumb}, "",
                                settings, &SettingsPanel::menuGearPressed,
                                bindings::SettingsPanel::menuGearPressed, look::kQuiet),
                    A::bottomLeft());
  kit::withIcon(gear, "icon/gear");
  mirrored(gear);
  GameObject* card = s.presentation.pause->gameObject()->child(1);
  kit::withIcon(kit::button(card, "SettingsButton", {376, 300, look::kThumb, look::kThumb}, "",
                            settings, &SettingsPanel::pauseGearPressed,
                            bindings::SettingsPanel::pauseGearPressed, look::kQuiet),
                "icon/gear");
}

void buildPresentation(PlayScreen& s) {
  s.begin(Step::buildPresentation);
  buildDress(s);
  buildSound(s);
  buildCrackers(s);

  PausePanel* pause = buildPausePanel(s);
  s.presentation.pause = pause;

  auto* ui = s.engine.createObject("UIManager", s.root)->addComponent<UIManager>();
  s.presentation.ui = ui;
  buildHud(s, ui, pause);

  GameObject* menu = kit::fullScreen(kit::uiObject(s.canvas, "FrontMenu", {0, 0, W, H}));
  setOrder(menu, kScreenOrder);
  s.presentation.front = menu->addComponent<FrontLevelManager>();
  buildFrontMenu(s, s.presentation.front, menu);

  buildRatingPanel(s);
  buildSettingsPanel(s);
  buildProgressCodePanel(s);
  bindGears(s);
}

void wirePresentation(PlayScreen& s) {
  s.begin(Step::wirePresentation);
  UIManager* ui = s.presentation.ui;
  if (GameObject* rf = s.panel("roundFailPanel")) ui->endRunPanel = rf;
  MatchEndPanel* end = &s.need<MatchEndPanel>();
  ui->endMatchPanel = end->gameObject();
  end->gameObject()->addComponent<RatingPrompt>()->ratingPanel = s.presentation.rating;

  // The tournament selection is where the play button leads and the pause menu returns.
  GameObject* tournaments = s.panel("tournamentPanel");
  s.presentation.front->TournamentSelector = tournaments;
  s.presentation.pause->tournamentsPanel = tournaments;

  CrowdManager* crowd = &s.need<CrowdManager>();
  auto* skip = ui->skipText->addComponent<platform::Button>();
  kit::bind(skip, crowd, &CrowdManager::skipPressed, bindings::CrowdManager::skipPressed);
  skip->roles = platform::Button::kMain;
  DressManager* dress = s.presentation.dress;
  dress->Crowd = crowd->startRun;
  dress->CheerCrowd = crowd->cheer;
  dress->standingPlayer = crowd->startPlayer ? crowd->startPlayer->child(0) : nullptr;
  dress->matchStartCaptains = crowd->matchCaptains;
  // Every dive of the keeper sounds at once, the user's own too. One clip, so the dive
  // draws nothing from the random source and a session plays as it did before.
  GoalManager* goal = &s.need<GoalManager>();
  if (goal->animator) {
    auto* dive = goal->animator->gameObject()->addComponent<platform::AudioPlayer>();
    dive->playerName = "keeper";
    dive->clip = &kDiveSounds[1];
    goal->animator->bindEvent("diveSound",
                              platform::Callback::of(dive, &platform::AudioPlayer::play));
  }
  Player* player = &s.need<Player>();
  if (!player->UIShootClockImage) player->UIShootClockImage = s.presentation.clockFace;
  s.presentation.dress->diverPLayer = player->diver;
  GroundManager& ground = s.need<GroundManager>();
  if (!ground.goalDisUI) ground.goalDisUI = s.presentation.goalDistance;

  auto* cover = s.presentation.hud->addComponent<HiddenUnderScreens>();
  cover->hidden = s.presentation.medals;
  for (const char* name : {"tournamentPanel", "teamStatusPanel", "matchStartPanel", "matchEndPanel",
                           "countrySelector"})
    if (GameObject* screen = s.panel(name)) cover->screens.push_back(screen);

  auto* staging = player->gameObject()->addComponent<AvatarStaging>();
  staging->dress = s.presentation.dress;
  collectAll(player->gameObject(), staging->parts);
  collectAll(player->gameObject(), staging->shadows);
  s.need<CentralModeManager>().playModeEvent.addListener(staging, &AvatarStaging::setMode);
}

}  // namespace content
