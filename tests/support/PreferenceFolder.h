#pragma once
// A folder of its own for each test of the preference file, removed after it, with the
// file's path in it and whole-file reads and writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void spit(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class PreferenceFolder : public ::testing::Test {
 protected:
  std::filesystem::path dir, file;
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("dragflick-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir / "prefs.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

}  // namespace testsupport
