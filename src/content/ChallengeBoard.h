#pragma once
// The challenges' screen parts: the daily challenge's entry beside Play, "Challenge a
// friend" under the end panel, the board (a link's message, the result panel, two results
// side by side) and the banner over the pitch (the day's challenge, a friend's ghost with
// its skip button). The game never looks at them: the frontend fills them and reads what
// was pressed, once per frame.
#include <array>
#include <string_view>

#include "platform/Engine.h"

namespace content {

struct PlayScreen;

class ChallengeBoard : public platform::Behaviour<ChallengeBoard> {
 public:
  enum class Ask { None, Daily, Share, Primary, Menu, Skip };
  Ask asked = Ask::None;  // the last press, until the frontend takes it

  platform::GameObject* board = nullptr;  // the card, over everything
  platform::Label* title = nullptr;
  platform::Label* note = nullptr;
  // Two columns of lines: the player's on the left, the friend's or the day's best on
  // the right; a column's first line is its heading.
  static constexpr int kLines = 5;
  std::array<platform::Label*, kLines> left{}, right{};
  platform::Button *primary = nullptr, *share = nullptr, *menu = nullptr;
  platform::GameObject* banner = nullptr;  // over the pitch
  platform::Label *bannerText = nullptr, *bannerNote = nullptr;
  platform::Button* skip = nullptr;       // on the banner, while a ghost plays
  platform::Button* daily = nullptr;      // on the front menu
  platform::Button* challenge = nullptr;  // under the end panel

  void dailyPressed() { asked = Ask::Daily; }
  void sharePressed() { asked = Ask::Share; }
  void primaryPressed() { asked = Ask::Primary; }
  void menuPressed() { asked = Ask::Menu; }
  void skipPressed() { asked = Ask::Skip; }
  Ask take() {
    const Ask a = asked;
    asked = Ask::None;
    return a;
  }

  // Fills the board and shows it; an empty caption hides its button.
  void showBoard(std::string_view titleText, std::string_view noteText,
                 std::string_view primaryCaption, std::string_view shareCaption,
                 std::string_view menuCaption);
  void hideBoard();
  void setLine(bool rightColumn, int line, std::string_view text);
  void clearLines();
  // "" hides the banner; `skippable` shows its skip button.
  void setBanner(std::string_view text, std::string_view note, bool skippable);
};

// After every other part: the entry and the button sit on the front menu and the end panel.
void buildChallenges(PlayScreen& s);

}  // namespace content
