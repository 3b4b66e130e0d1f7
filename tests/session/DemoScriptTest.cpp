// `make play` runs scripts/demo.dfs while there is no window: it must play through a round.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "session/ScriptRunner.h"

namespace session {
namespace {

TEST(DemoScript, PlaysARoundOnSeveralSeeds) {
  const std::filesystem::path demo =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts" /
      "demo.dfs";
  ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
  for (std::uint64_t seed : {1u, 7u, 23u}) {
    std::ostringstream out, err;
    SessionOptions options;
    options.seed = seed;
    options.eventLog = &out;
    EXPECT_EQ(runScriptFile(demo.string(), options, err), kExitOk) << seed << ": " << err.str();
    for (const char* mode : {"\"Run\"", "\"Goal\"", "\"Defend\""})
      EXPECT_NE(out.str().find(std::string(R"("type":"mode","value":)") + mode), std::string::npos)
          << "seed " << seed << " never reached " << mode;
  }
}

}  // namespace
}  // namespace session
