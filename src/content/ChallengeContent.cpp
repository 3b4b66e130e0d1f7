/*
 * Builds the challenge entry button, the result board and the pitch banner, and fills them with
 * text on request. buildChallenges creates the widgets once, hidden where they stand alone, and
 * stores pointers to them in a ChallengeBoard component; the other methods write through those
 * pointers, so they need the build to have run first. A press only records a request in that
 * component, which stays there until it is taken or a later press replaces it.
 */
#include "content/ChallengeBoard.h"
#include "content/Kit.h"
#include "content/PlayScreen.h"

namespace content {

namespace {

namespace look = kit::look;
using platform::Anchor;
using platform::Button;
using platform::GameObject;
constexpr float W = platform::kReferenceWidth, H = platform::kReferenceHeight;
constexpr int kBoardOrder = 30;  // over the popups: it stands for a screen of its own

// Relies on the button's first child being its text label. An empty caption leaves the old text in
// place, which is harmless because the button is hidden until a new caption arrives.
void caption(Button* b, std::string_view text) {
  GameObject* o = b->gameObject();
  o->setActive(!text.empty());
  if (!text.empty()) o->child(0)->getComponent<platform::Label>()->setText(text);
}

}  // namespace

// Leaves the two columns alone: lines from an earlier showing stay unless the caller clears or
// overwrites them.
void ChallengeBoard::showBoard(std::string_view t, std::string_view n, std::string_view p,
                               std::string_view s, std::string_view m) {
  title->setText(t);
  note->setText(n);
  caption(primary, p);
  caption(share, s);
  caption(menu, m);
  board->setActive(true);
}

void ChallengeBoard::hideBoard() {
  board->setActive(false);
}

void ChallengeBoard::setLine(bool rightColumn, int line, std::string_view text) {
  // Lines run from 0, the heading, to kLines - 1; any other index is ignored rather than written
  // past the array.
  if (line < 0 || line >= kLines) return;
  (rightColumn ? right : left)[std::size_t(line)]->setText(text);
}

void ChallengeBoard::clearLines() {
  for (int i = 0; i < kLines; ++i) setLine(false, i, ""), setLine(true, i, "");
}

void ChallengeBoard::setBanner(std::string_view text, std::string_view noteText, bool skippable) {
  banner->setActive(!text.empty());
  bannerText->setText(text);
  bannerNote->setText(noteText);
  // The skip button is a child of the banner, so with an empty text it stays out of sight even
  // when skippable is true.
  skip->gameObject()->setActive(skippable);
}

void buildChallenges(PlayScreen& s) {
  s.begin(Step::buildChallenges);
  // The component lives on a holder of its own, not on the board or the banner, which are switched
  // off and on.
  GameObject* holder = s.engine.createObject("Challenges", s.canvas);
  auto* c = holder->addComponent<ChallengeBoard>();
  namespace b = bindings::ChallengeBoard;

  // Beside Play on the front menu, the same height.
  if (GameObject* menu = s.panel("frontMenu")) {
    // Without a front menu panel this pointer stays null, and so does the challenge pointer below
    // without an end panel.
    c->daily =
        kit::anchored(kit::button(menu, "DailyButton", {450, 165, 240, 130}, "Daily", c,
                                  &ChallengeBoard::dailyPressed, b::dailyPressed, look::kPaid),
                      Anchor::bottom());
    kit::withIcon(c->daily, "icon/star");
  }
  // Under the end panel's card, after any match.
  if (GameObject* end = s.panel("matchEndPanel")) {
    // Raises the same Share request as the board's share button; only the binding label tells the
    // two apart.
    c->challenge =
        kit::button(end, "ChallengeButton", {130, 200, 460, look::kThumb}, "Challenge a friend", c,
                    &ChallengeBoard::sharePressed, b::challengePressed, look::kVideo);
  }

  // The board: a screen of its own over a dimmed game.
  GameObject* board = kit::fullScreen(
      kit::panel(s.canvas, "ChallengeBoard", {0, 0, W, H}, {0, 0, 0, 0.72f}, look::kVeil));
  board->getComponent<platform::Widget>()->order = kBoardOrder;
  // A full-screen button with no action, made before the card: it takes presses that miss the
  // card's buttons, which would otherwise reach the touch surface as swipes.
  kit::fullScreen(kit::uiObject(board, "Blocker", {}))->addComponent<Button>();
  GameObject* card =
      kit::panel(board, "Card", {30, 250, 660, 820}, {0.1f, 0.16f, 0.31f, 1}, look::kCard);
  c->title = kit::label(card, "Title", {30, 680, 600, 120}, "", 46, look::kTitle);
  c->note = kit::label(card, "Note", {30, 320, 600, 60}, "", 26, look::kHint);
  for (int i = 0; i < ChallengeBoard::kLines; ++i) {
    const float y = 610 - float(i) * 60;
    const float size = i == 0 ? 34 : 30;
    const platform::Color colour = i == 0 ? look::kHint : look::kText;
    c->left[std::size_t(i)] =
        kit::label(card, "Left" + std::to_string(i), {20, y, 300, 56}, "", size, colour);
    c->right[std::size_t(i)] =
        kit::label(card, "Right" + std::to_string(i), {340, y, 300, 56}, "", size, colour);
  }
  c->primary = kit::withRole(kit::button(card, "PrimaryButton", {130, 180, 400, look::kThumb}, "",
                                         c, &ChallengeBoard::primaryPressed, b::primaryPressed),
                             Button::kMain);
  c->share = kit::button(card, "ShareButton", {30, 40, 300, look::kThumb}, "", c,
                         &ChallengeBoard::sharePressed, b::sharePressed, look::kVideo);
  c->menu = kit::withRole(kit::button(card, "MenuButton", {350, 40, 280, look::kThumb}, "", c,
                                      &ChallengeBoard::menuPressed, b::menuPressed, look::kMenu),
                          Button::kBack);
  board->setActive(false);
  c->board = board;

  // The banner over the stands: clear of the score bar and the pre-match card above it,
  // and of the pitch below.
  GameObject* banner = kit::anchored(
      kit::panel(s.canvas, "ChallengeBanner", {20, 756, 680, 116}, look::kChipColour, look::kCard),
      Anchor::top());
  // One below the board, so an open board covers the banner.
  banner->getComponent<platform::Widget>()->order = kBoardOrder - 1;
  c->bannerText = kit::label(banner, "Text", {24, 52, 470, 56}, "", 34, look::kTitle);
  c->bannerNote = kit::label(banner, "Note", {24, 10, 470, 44}, "", 24, look::kHint);
  c->skip = kit::button(banner, "SkipButton", {514, 3, 160, look::kThumb}, "Skip", c,
                        &ChallengeBoard::skipPressed, b::skipPressed, look::kQuiet);
  banner->setActive(false);
  c->banner = banner;

  s.panels.emplace_back("challengeBoard", board);
  s.panels.emplace_back("challengeBanner", banner);
}

}  // namespace content
