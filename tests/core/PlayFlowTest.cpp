// The flow table against what the game does: every scenario script, the replays and the
// demo as ctest runs them, the autoplay's three matches and the soak's session, each read
// from its event log. Every change of mode they make is declared, and every declared change
// is made by one of them; a row no session reaches needs a scenario that reaches it.
#include "core/PlayFlow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/Autoplay.h"
#include "session/ScriptRunner.h"

namespace {

using Mode = flow::Mode;
using Change = std::pair<Mode, Mode>;

const std::filesystem::path kSource =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

// The changes in one session's event log; the first leaves the mode a screen is built in.
void changesIn(const std::string& log, std::set<Change>& seen) {
  static constexpr std::string_view kMode = R"("type":"mode","value":")";
  Mode from = flow::kBuiltIn;
  for (std::size_t at = log.find(kMode); at != std::string::npos; at = log.find(kMode, at)) {
    at += kMode.size();
    const std::string_view name(log.data() + at, log.find('"', at) - at);
    const flow::Stay* to = nullptr;
    for (const flow::Stay& s : flow::kStays)
      if (name == toString(s.mode)) to = &s;
    ASSERT_NE(to, nullptr) << "a mode the flow does not know: " << name;
    seen.insert({from, to->mode});
    from = to->mode;
  }
}

std::vector<std::filesystem::path> scripts() {
  std::vector<std::filesystem::path> found{kSource / "scripts" / "demo.dfs"};
  for (const char* folder : {"tests/scenarios", "tests/replay"})
    for (const auto& entry : std::filesystem::directory_iterator(kSource / folder))
      if (entry.path().extension() == ".dfs") found.push_back(entry.path());
  return found;
}

std::string autoplayLog(headless::AutoplayOptions options, std::uint64_t frames) {
  std::ostringstream log;
  options.eventLog = &log;
  options.replayOnBreach = false;
  headless::Autoplay autoplay(options);
  std::string error;
  EXPECT_TRUE(autoplay.start(error)) << error;
  while (autoplay.session().engine().frame() < frames && autoplay.step()) {
  }
  EXPECT_EQ(autoplay.breach(), nullptr) << autoplay.breach()->what;
  return log.str();
}

TEST(PlayFlow, EveryChangeTheSessionsMakeIsDeclaredAndEveryDeclaredOneIsMade) {
  std::set<Change> seen;
  const std::vector<std::filesystem::path> all = scripts();
  ASSERT_GT(all.size(), 20u) << kSource;
  for (const std::filesystem::path& script : all) {
    std::ostringstream log, err;
    session::SessionOptions options;
    options.seed = 7;
    options.eventLog = &log;
    EXPECT_EQ(session::runScriptFile(script.string(), options, err), session::kExitOk)
        << script << ": " << err.str();
    changesIn(log.str(), seen);
  }
  headless::AutoplayOptions autoplay;  // as ctest's autoplay: three matches
  autoplay.matches = 3;
  autoplay.seed = 11;
  autoplay.skill = 0.6f;
  changesIn(autoplayLog(autoplay, UINT64_MAX), seen);
  headless::AutoplayOptions soak;  // as ctest's soak: its seed, its frames
  soak.matches = 1000000;
  soak.seed = 1;
  changesIn(autoplayLog(soak, 50000), seen);

  for (const auto& [from, to] : seen)
    EXPECT_TRUE(flow::declared(from, to))
        << "made but not declared: " << toString(from) << " -> " << toString(to);
  for (const flow::Transition& t : flow::kTransitions)
    EXPECT_TRUE(seen.count({t.from, t.to})) << "declared but never made: " << toString(t.from)
                                            << " -> " << toString(t.to) << " (" << t.by << ")";
  std::printf("the flow: %zu changes declared, %zu made, of %d possible\n",
              flow::kTransitions.size(), seen.size(),
              int(flow::kStays.size() * (flow::kStays.size() - 1)));
}

}  // namespace
