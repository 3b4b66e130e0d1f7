#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/Preferences.h"

using namespace platform;
namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

namespace {

struct Warnings {
  std::vector<std::string> list;
  static void sink(void* self, std::string_view m) {
    static_cast<Warnings*>(self)->list.emplace_back(m);
  }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

struct PreferencesTest : testing::Test {
  fs::path dir;
  fs::path file;
  Warnings warnings;
  void SetUp() override {
    dir = fs::path(testing::TempDir()) /
          ("dragflick-prefs-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.txt";
  }
  void TearDown() override { fs::remove_all(dir); }
  FilePreferenceStore open() { return FilePreferenceStore(file, &Warnings::sink, &warnings); }
};

// Fails the n-th call of one step.
struct FaultyIo : PreferenceFileIo {
  enum Step { Open, Write, ShortWrite, Sync, Close, Rename, SyncFolder } step;
  bool armed = true;
  explicit FaultyIo(Step s) : step(s) {}
  int create(const std::string& p, bool exclusive) override {
    if (fire(Open)) return -1;
    return PreferenceFileIo::create(p, exclusive);
  }
  long write(int fd, const char* d, std::size_t n) override {
    if (step == ShortWrite && armed && n > 1) {
      PreferenceFileIo::write(fd, d, n / 2);  // half lands on disk, then the disk is full
      step = Write;
      return static_cast<long>(n / 2);
    }
    if (fire(Write)) return -1;
    return PreferenceFileIo::write(fd, d, n);
  }
  bool sync(int fd) override { return !fire(Sync) && PreferenceFileIo::sync(fd); }
  bool close(int fd) override {
    bool ok = PreferenceFileIo::close(fd);
    return !fire(Close) && ok;
  }
  bool rename(const std::string& a, const std::string& b) override {
    return !fire(Rename) && PreferenceFileIo::rename(a, b);
  }
  bool syncFolder(const std::string& f) override {
    return !fire(SyncFolder) && PreferenceFileIo::syncFolder(f);
  }
  bool fire(Step s) {
    if (!armed || s != step) return false;
    armed = false;
    return true;
  }
};

}  // namespace

TEST(PreferenceCodecTest, DecodeIsStrictAndKeepsWhatParses) {
  struct Case {
    const char* text;
    bool ok;
    Values values;
  };
  const Case cases[] = {
      {"", true, {}},
      {"gold=3\nsilver=-2\n", true, {{"gold", 3}, {"silver", -2}}},
      {"gold=3\r\n# note\n\nbronze=1", true, {{"bronze", 1}, {"gold", 3}}},
      {"gold=3\ngold=4\n", true, {{"gold", 4}}},
      {"gold=2147483647\nx=-2147483648\n", true, {{"gold", 2147483647}, {"x", -2147483648}}},
      {"gold=2147483648\nsilver=1\n", false, {{"silver", 1}}},  // out of range
      {"gold= 3\n", false, {}},
      {"gold=+3\n", false, {}},
      {"gold=3x\n", false, {}},
      {"gold=\n", false, {}},
      {"=3\n", false, {}},
      {"no equals sign\nsilver=5\n", false, {{"silver", 5}}},
      {"bad key=1\n", false, {}},
  };
  for (const Case& c : cases) {
    Values out;
    EXPECT_EQ(FilePreferenceStore::decode(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.values) << c.text;
  }
  Values all{{"gold", 5}, {"PlayerCountry", 0}, {"TournamentsUnlocked", -1}};
  Values back;
  EXPECT_TRUE(FilePreferenceStore::decode(FilePreferenceStore::encode(all), back));
  EXPECT_EQ(back, all);
  EXPECT_EQ(FilePreferenceStore::encode({{"bad=key", 1}, {"ok", 2}}), "ok=2\n");
  Values nul;
  EXPECT_FALSE(FilePreferenceStore::decode(std::string_view("gold=1\0\n", 8), nul));
}

TEST_F(PreferencesTest, MissingFileIsAFirstLaunchAndValuesPersist) {
  {
    FilePreferenceStore s = open();
    EXPECT_FALSE(s.hasKey("gold"));
    EXPECT_EQ(s.getInt("gold", 9), 9);
    s.setInt("gold", 12);
    s.setInt("Ratings", 1);
    EXPECT_FALSE(s.lastSaveFailed());
  }
  FilePreferenceStore again = open();
  EXPECT_EQ(again.getInt("gold"), 12);
  EXPECT_EQ(again.getInt("Ratings"), 1);
  EXPECT_TRUE(warnings.list.empty());
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  again.setInt("bad key", 1);
  EXPECT_FALSE(again.hasKey("bad key"));
  EXPECT_EQ(warnings.list.size(), 1u);
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideOnceAndReadableValuesKept) {
  spit(file, "gold=7\n\x01garbage\xff\nsilver=oops\nbronze=2\n");
  const std::string original = slurp(file);
  {
    FilePreferenceStore s = open();
    EXPECT_EQ(s.getInt("gold"), 7);
    EXPECT_EQ(s.getInt("bronze"), 2);
    EXPECT_FALSE(s.hasKey("silver"));
    ASSERT_EQ(warnings.list.size(), 1u);
    EXPECT_NE(warnings.list[0].find("corrupt"), std::string::npos);
  }
  EXPECT_EQ(slurp(file.string() + ".corrupt"), original);
  EXPECT_EQ(slurp(file), "bronze=2\ngold=7\n") << "rewritten clean";
  // A second corrupt file does not overwrite the first copy.
  spit(file, "also broken\n");
  FilePreferenceStore s2 = open();
  EXPECT_EQ(slurp(file.string() + ".corrupt"), original);
  EXPECT_EQ(slurp(file.string() + ".corrupt.1"), "also broken\n");
  EXPECT_EQ(warnings.list.size(), 2u);
}

TEST_F(PreferencesTest, UnreadableFileIsNeverOverwritten) {
  fs::create_directories(file);  // a folder where the file should be: cannot be read
  FilePreferenceStore s = open();
  EXPECT_FALSE(s.writable());
  ASSERT_EQ(warnings.list.size(), 1u);
  s.setInt("gold", 3);
  EXPECT_EQ(s.getInt("gold"), 3) << "kept in memory";
  EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(PreferencesTest, EachFailedWriteStepKeepsOldOrNewFileAndWarnsOnce) {
  const FaultyIo::Step steps[] = {FaultyIo::Open,      FaultyIo::Write, FaultyIo::ShortWrite,
                                  FaultyIo::Sync,      FaultyIo::Close, FaultyIo::Rename,
                                  FaultyIo::SyncFolder};
  for (FaultyIo::Step step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    fs::remove(file);
    {
      FilePreferenceStore s = open();
      s.setInt("gold", 1);
      s.setInt("silver", 1);
    }
    warnings.list.clear();
    FaultyIo io(step);
    FilePreferenceStore s(file, &Warnings::sink, &warnings, io);
    s.setInt("gold", 2);
    EXPECT_FALSE(io.armed) << "the fault was reached";
    EXPECT_TRUE(s.lastSaveFailed());
    EXPECT_EQ(warnings.list.size(), 1u);
    EXPECT_EQ(s.getInt("gold"), 2) << "the value stays in memory";
    Values disk;
    ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), disk));
    if (step == FaultyIo::SyncFolder)
      EXPECT_EQ(disk, (Values{{"gold", 2}, {"silver", 1}}));
    else
      EXPECT_EQ(disk, (Values{{"gold", 1}, {"silver", 1}}));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    // The next write goes through and carries the value that failed.
    s.setInt("silver", 5);
    EXPECT_FALSE(s.lastSaveFailed());
    Values after;
    ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), after));
    EXPECT_EQ(after, (Values{{"gold", 2}, {"silver", 5}}));
  }
}

TEST_F(PreferencesTest, FileSurvivesAProcessKilledMidWrite) {
  std::mt19937 rng(1234);
  int lastSeen = -1;
  for (int round = 0; round < 40; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FilePreferenceStore s(file.string(), nullptr, nullptr);
      int start = s.getInt("n", 0);
      s.setInt("n", start);
      s.setInt("mirror", start);  // the last round may have died between the two writes
      for (int n = start + 1;; ++n) {
        s.setInt("n", n);
        s.setInt("mirror", n);
      }
    }
    ::usleep(std::uniform_int_distribution<int>(200, 20000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!fs::exists(file)) continue;  // killed before the first write
    Values disk;
    ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), disk)) << "round " << round;
    ASSERT_TRUE(disk.count("n"));
    // Each write is whole: n and its mirror differ by at most the one write in between.
    int n = disk["n"];
    int mirror = disk.count("mirror") ? disk["mirror"] : n - 1;
    EXPECT_TRUE(mirror == n || mirror == n - 1) << n << " " << mirror;
    EXPECT_GE(n, lastSeen) << "never goes back";
    lastSeen = n;
  }
  EXPECT_GT(lastSeen, 0);
}
