#pragma once
// Every button's binding label, declared once. A label is how scripts, the window's keys and
// the autoplay bot press a button, exactly as a finger would: "Class.operation", or
// "Class.operation(argument)" for a row of buttons told apart by an argument. The script
// language keeps the texts; code names a label by its constant, so a typo does not compile.
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "match/Country.h"
#include "platform/Settings.h"

namespace content {

class Binding {
 public:
  static constexpr int kNoArgument = -1;
  constexpr Binding() = default;
  constexpr explicit Binding(std::string_view operation, int argument = kNoArgument)
      : operation_(operation), argument_(argument) {}

  // The same operation with an argument: one button of a row.
  constexpr Binding operator()(int argument) const { return Binding(operation_, argument); }

  std::string_view operation() const { return operation_; }
  int argument() const { return argument_; }
  // The label as scripts write it.
  std::string text() const {
    std::string t(operation_);
    if (argument_ != kNoArgument) t += '(' + std::to_string(argument_) + ')';
    return t;
  }
  // True when `label` is this binding's text; no allocation.
  bool is(std::string_view label) const {
    if (label.substr(0, operation_.size()) != operation_) return false;
    label.remove_prefix(operation_.size());
    if (argument_ == kNoArgument) return label.empty();
    if (label.size() < 3 || label.front() != '(' || label.back() != ')') return false;
    char digits[12];
    const auto r = std::to_chars(digits, digits + sizeof digits, argument_);
    return label.substr(1, label.size() - 2) ==
           std::string_view(digits, static_cast<std::size_t>(r.ptr - digits));
  }

 private:
  std::string_view operation_;
  int argument_ = kNoArgument;
};

// The constant's name is the operation and its text "Class.operation", by construction.
#define DRAGFLICK_BINDING(Class, operation) \
  inline constexpr Binding operation {      \
#Class "." #operation                   \
  }

namespace bindings {
namespace ChallengeBoard {
DRAGFLICK_BINDING(ChallengeBoard, dailyPressed);
DRAGFLICK_BINDING(ChallengeBoard, challengePressed);  // under the end panel
DRAGFLICK_BINDING(ChallengeBoard, sharePressed);      // on the board
DRAGFLICK_BINDING(ChallengeBoard, primaryPressed);
DRAGFLICK_BINDING(ChallengeBoard, menuPressed);
DRAGFLICK_BINDING(ChallengeBoard, skipPressed);
}  // namespace ChallengeBoard
namespace CrowdManager {
DRAGFLICK_BINDING(CrowdManager, skipPressed);
}
namespace FrontLevelManager {
DRAGFLICK_BINDING(FrontLevelManager, handlePlayButtonPressed);
DRAGFLICK_BINDING(FrontLevelManager, launchCountrySelector);
DRAGFLICK_BINDING(FrontLevelManager, rateButtonPressed);
DRAGFLICK_BINDING(FrontLevelManager, handleCSpressed);  // (country)
DRAGFLICK_BINDING(FrontLevelManager, handleCScloseButton);
DRAGFLICK_BINDING(FrontLevelManager, handleBackButtonPressed);
}  // namespace FrontLevelManager
namespace PausePanel {
DRAGFLICK_BINDING(PausePanel, pauseButtonPressed);
DRAGFLICK_BINDING(PausePanel, resumeButtonPressed);
DRAGFLICK_BINDING(PausePanel, menuButtonPressed);
}  // namespace PausePanel
namespace SettingsPanel {
DRAGFLICK_BINDING(SettingsPanel, menuGearPressed);
DRAGFLICK_BINDING(SettingsPanel, pauseGearPressed);
DRAGFLICK_BINDING(SettingsPanel, closeSettings);
DRAGFLICK_BINDING(SettingsPanel, stepDown);  // (setting)
DRAGFLICK_BINDING(SettingsPanel, stepUp);    // (setting)
DRAGFLICK_BINDING(SettingsPanel, progressCodePressed);
}  // namespace SettingsPanel
namespace ProgressCodePanel {
DRAGFLICK_BINDING(ProgressCodePanel, copyPressed);
DRAGFLICK_BINDING(ProgressCodePanel, pastePressed);
DRAGFLICK_BINDING(ProgressCodePanel, closePressed);
}  // namespace ProgressCodePanel
namespace RatingPanel {
DRAGFLICK_BINDING(RatingPanel, yesButtonPressed);
DRAGFLICK_BINDING(RatingPanel, noButtonPressed);
}  // namespace RatingPanel
namespace TournamentManager {
DRAGFLICK_BINDING(TournamentManager, startTournament);  // (0 friendly, 1.. competitions)
}
namespace MatchManager {
DRAGFLICK_BINDING(MatchManager, handleTeamStatusButton);
}
namespace MatchStartPanel {
DRAGFLICK_BINDING(MatchStartPanel, startMatch);
}
namespace MatchEndPanel {
DRAGFLICK_BINDING(MatchEndPanel, handleNextButtonPressed);
DRAGFLICK_BINDING(MatchEndPanel, handleRetryButton);
DRAGFLICK_BINDING(MatchEndPanel, handleMenuButton);
}  // namespace MatchEndPanel
namespace RoundFailUI {
DRAGFLICK_BINDING(RoundFailUI, onDribbleButtonClicked);
DRAGFLICK_BINDING(RoundFailUI, OnDefendButtonClicked);
DRAGFLICK_BINDING(RoundFailUI, handleAdButton);
}  // namespace RoundFailUI
namespace ballPassPanel {
DRAGFLICK_BINDING(ballPassPanel, handleLongPassButton);
DRAGFLICK_BINDING(ballPassPanel, handleShortPassButton);
DRAGFLICK_BINDING(ballPassPanel, handleAdButton);
}  // namespace ballPassPanel
namespace NoticePanel {
DRAGFLICK_BINDING(NoticePanel, handleOkButton);
}

// The competitions' row: the friendly and the five competitions.
inline constexpr int kCompetitionCount = 6;

// Every label the play screen binds, each row member by member.
inline auto all() {
  constexpr Binding kSingles[] = {
      CrowdManager::skipPressed,
      FrontLevelManager::handlePlayButtonPressed,
      FrontLevelManager::launchCountrySelector,
      FrontLevelManager::rateButtonPressed,
      FrontLevelManager::handleCScloseButton,
      FrontLevelManager::handleBackButtonPressed,
      PausePanel::pauseButtonPressed,
      PausePanel::resumeButtonPressed,
      PausePanel::menuButtonPressed,
      RatingPanel::yesButtonPressed,
      RatingPanel::noButtonPressed,
      MatchManager::handleTeamStatusButton,
      MatchStartPanel::startMatch,
      MatchEndPanel::handleNextButtonPressed,
      MatchEndPanel::handleRetryButton,
      MatchEndPanel::handleMenuButton,
      RoundFailUI::onDribbleButtonClicked,
      RoundFailUI::OnDefendButtonClicked,
      RoundFailUI::handleAdButton,
      ballPassPanel::handleLongPassButton,
      ballPassPanel::handleShortPassButton,
      ballPassPanel::handleAdButton,
      NoticePanel::handleOkButton,
      ChallengeBoard::dailyPressed,
      ChallengeBoard::challengePressed,
      ChallengeBoard::sharePressed,
      ChallengeBoard::primaryPressed,
      ChallengeBoard::menuPressed,
      ChallengeBoard::skipPressed,
      SettingsPanel::menuGearPressed,
      SettingsPanel::pauseGearPressed,
      SettingsPanel::closeSettings,
      SettingsPanel::progressCodePressed,
      ProgressCodePanel::copyPressed,
      ProgressCodePanel::pastePressed,
      ProgressCodePanel::closePressed,
  };
  constexpr std::size_t kSingleCount = std::size(kSingles);
  // Every setting steps up; those that are not switches step down too.
  constexpr int kSettings = platform::Settings::kKeyCount;
  std::array<Binding, kSingleCount + kCompetitionCount + kPlayableCountryCount + kSettings +
                          platform::Settings::steppedBothWays()>
      out{};
  std::size_t n = 0;
  for (const Binding& b : kSingles) out[n++] = b;
  for (int i = 0; i < kCompetitionCount; ++i) out[n++] = TournamentManager::startTournament(i);
  for (int i = 0; i < kPlayableCountryCount; ++i) out[n++] = FrontLevelManager::handleCSpressed(i);
  for (int k = 0; k < kSettings; ++k) {
    out[n++] = SettingsPanel::stepUp(k);
    if (platform::Settings::range(platform::Settings::Key(k)).max > 1)
      out[n++] = SettingsPanel::stepDown(k);
  }
  return out;
}
}  // namespace bindings

#undef DRAGFLICK_BINDING

}  // namespace content
