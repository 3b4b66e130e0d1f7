/*
 * Drives FilePreferenceStore through loading, saving, corruption, failed disk steps, sudden kills
 * and competing processes. Most tests open a store on the fixture's file, change values, let the
 * store save by flush, by destruction or at the end of an engine frame, then decode the file
 * separately to compare disk with memory. Warnings from stores in the test process collect in one
 * shared list, so tests clear it before counting again. Forked children report through a pipe, an
 * exit status or the file itself, because their memory is not shared with the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "support/PreferenceFolder.h"

using namespace platform;
namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

namespace {

// The store reports through a plain function and a context pointer, so sink casts self back to the
// object that was passed beside it. That object must outlive the store.
struct Warnings {
  std::vector<std::string> list;
  static void sink(void* self, std::string_view m) {
    static_cast<Warnings*>(self)->list.emplace_back(m);
  }
};

using testsupport::slurp;
using testsupport::spit;

struct PreferencesTest : testsupport::PreferenceFolder {
  Warnings warnings;
  // Loads the file afresh on each call. A store still alive on the same file makes the next one
  // read-only, so tests that reopen for writing end the earlier store in a block first.
  FilePreferenceStore open() { return FilePreferenceStore(file, &Warnings::sink, &warnings); }
  // Temporary files left in the folder, by name.
  std::string leftovers() const {
    std::string names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".tmp") != std::string::npos)
        names += e.path().filename().string() + " ";
    return names;
  }
};

// Fails the n-th call of one step.
struct FaultyIo : FileMedium {
  // For ShortWrite this field changes during the run: after the half write it becomes Write, so
  // the following write call is the one that fails outright.
  enum Step { Open, Write, ShortWrite, Sync, Close, Rename, SyncFolder } step;
  // Stays true until the fault has been delivered. The test reads it afterwards to prove that the
  // save got as far as the chosen step.
  bool armed = true;
  explicit FaultyIo(Step s) : step(s) {}
  int create(const std::string& p, bool exclusive) override {
    if (fire(Open)) return -1;
    return FileMedium::create(p, exclusive);
  }
  long write(int fd, const char* d, std::size_t n) override {
    // With 20 bytes to write, 10 reach the file and 10 is returned. The fault stays armed, so when
    // the caller comes back for the other 10 it gets -1. A caller that took the short count for
    // success would leave half a file.
    if (step == ShortWrite && armed && n > 1) {
      FileMedium::write(fd, d, n / 2);  // half lands on disk, then the disk is full
      step = Write;
      return static_cast<long>(n / 2);
    }
    if (fire(Write)) return -1;
    return FileMedium::write(fd, d, n);
  }
  bool sync(int fd) override { return !fire(Sync) && FileMedium::sync(fd); }
  bool close(int fd) override {
    // The real close comes first, so the descriptor is released even when a failure is reported.
    bool ok = FileMedium::close(fd);
    return !fire(Close) && ok;
  }
  bool rename(const std::string& a, const std::string& b) override {
    // The fault short-circuits the real rename, so the old file stays in place under its name.
    return !fire(Rename) && FileMedium::rename(a, b);
  }
  bool syncFolder(const std::string& f) override {
    return !fire(SyncFolder) && FileMedium::syncFolder(f);
  }
  // Delivers the fault once and disarms itself, which lets a later save on the same medium
  // succeed.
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
  // A false result does not mean an empty one: a bad line is skipped and the good lines around it
  // are still delivered. A repeated key takes its last value, and carriage returns, comments,
  // blank lines and a missing final newline are accepted. The number limits are those of a 32-bit
  // int, so 2147483647 loads and 2147483648 is refused rather than wrapped.
  const Case cases[] = {
      {"", false, {}},  // no file is ever written empty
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
  // encode leaves out a key that could not be read back, so the text it makes still decodes as
  // good and the other values survive.
  Values kept;
  EXPECT_TRUE(
      FilePreferenceStore::decode(FilePreferenceStore::encode({{"bad=key", 1}, {"ok", 2}}), kept));
  EXPECT_EQ(kept, (Values{{"ok", 2}}));
  Values nul;
  // The length of 8 is given explicitly because a view built from the bare literal would stop at
  // the zero byte and see a valid "gold=1".
  EXPECT_FALSE(FilePreferenceStore::decode(std::string_view("gold=1\0\n", 8), nul));
}

TEST_F(PreferencesTest, MissingFileIsAFirstLaunchAndValuesPersist) {
  {
    FilePreferenceStore s = open();
    EXPECT_FALSE(s.hasKey("gold"));
    EXPECT_EQ(s.getInt("gold", 9), 9);
    s.setInt("gold", 12);
    s.setInt("Ratings", 1);
    s.flush();
    EXPECT_FALSE(s.lastSaveFailed());
  }
  FilePreferenceStore again = open();
  EXPECT_EQ(again.getInt("gold"), 12);
  EXPECT_EQ(again.getInt("Ratings"), 1);
  EXPECT_TRUE(warnings.list.empty());
  EXPECT_EQ(leftovers(), "");
  // A key the format cannot hold is refused at once, in memory too, and costs one warning.
  again.setInt("bad key", 1);
  EXPECT_FALSE(again.hasKey("bad key"));
  EXPECT_EQ(warnings.list.size(), 1u);
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideOnceAndReadableValuesKept) {
  spit(file, "gold=7\n\x01garbage\xff\nsilver=oops\nbronze=2\n");
  // Taken before the store opens, since the file is rewritten with the readable values and the
  // original bytes then live on only in the copy.
  const std::string original = slurp(file);
  {
    FilePreferenceStore s = open();
    EXPECT_EQ(s.getInt("gold"), 7);
    EXPECT_EQ(s.getInt("bronze"), 2);
    EXPECT_FALSE(s.hasKey("silver"));
    ASSERT_EQ(warnings.list.size(), 1u);
    EXPECT_NE(warnings.list[0].find("corrupt"), std::string::npos);
    EXPECT_EQ(s.playerNotices(), std::vector<std::string>{FilePreferenceStore::kSetAside});
  }
  EXPECT_EQ(slurp(file.string() + ".corrupt"), original);
  Values rewritten;
  EXPECT_TRUE(FilePreferenceStore::decode(slurp(file), rewritten)) << "rewritten clean";
  EXPECT_EQ(rewritten, (Values{{"bronze", 2}, {"gold", 7}}));
  // A second corrupt file does not overwrite the first copy.
  spit(file, "also broken\n");
  // s2 is still alive when the copies are read below, so setting the file aside has to happen
  // during construction, not at the first save.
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
  EXPECT_EQ(s.playerNotices(), std::vector<std::string>{FilePreferenceStore::kNotSaved});
  // Refusing to write does not refuse changes: the game goes on with values that last as long as
  // the store.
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
    // Each step starts from a new file holding gold=1 and silver=1. The block below has no flush,
    // so it relies on the store saving when it is destroyed.
    fs::remove(file);
    {
      FilePreferenceStore s = open();
      s.setInt("gold", 1);
      s.setInt("silver", 1);
    }
    warnings.list.clear();
    // Declared before the store that uses it, so it is destroyed after it and is still there for
    // whatever the store does at its end.
    FaultyIo io(step);
    FilePreferenceStore s(file, &Warnings::sink, &warnings, io);
    s.setInt("gold", 2);
    s.flush();
    EXPECT_FALSE(io.armed) << "the fault was reached";
    EXPECT_TRUE(s.lastSaveFailed());
    EXPECT_EQ(warnings.list.size(), 1u);
    EXPECT_EQ(s.getInt("gold"), 2) << "the value stays in memory";
    EXPECT_EQ(s.playerNotices(), std::vector<std::string>{FilePreferenceStore::kNotSaved});
    Values disk;
    ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), disk));
    // The folder sync comes after the rename, so the new file is already in place when it fails.
    // The other faults strike before the rename takes effect and must leave the old values
    // readable.
    if (step == FaultyIo::SyncFolder)
      EXPECT_EQ(disk, (Values{{"gold", 2}, {"silver", 1}}));
    else
      EXPECT_EQ(disk, (Values{{"gold", 1}, {"silver", 1}}));
    EXPECT_EQ(leftovers(), "");
    // The next write goes through and carries the value that failed.
    s.setInt("silver", 5);
    s.flush();
    EXPECT_FALSE(s.lastSaveFailed());
    Values after;
    ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), after));
    EXPECT_EQ(after, (Values{{"gold", 2}, {"silver", 5}}));
    EXPECT_EQ(s.playerNotices().size(), 1u) << "told once";
  }
}

// The engine saves its store at the end of each frame that changed it, once however many
// values changed; a frame that changed nothing writes nothing, and after a failed save only
// a new change tries again, so a full disk does not warn every frame.
TEST_F(PreferencesTest, AFrameSavesItsChangesOnceAtItsEnd) {
  // Counts attempts, not successes: the counter rises before the full disk is considered. A
  // returned text reports a failed save.
  struct CountingDisk : FileMedium {
    int replaced = 0;
    bool full = false;
    const char* replace(const std::string& path, std::string_view text) override {
      ++replaced;
      return full ? "write" : FileMedium::replace(path, text);
    }
  };
  // Declared before the engine, which owns the store that refers to this disk, so it outlives
  // both.
  CountingDisk disk;
  Engine engine;
  engine.setPreferences(
      std::make_unique<FilePreferenceStore>(file.string(), &Warnings::sink, &warnings, disk));
  PreferenceStore& prefs = engine.prefs();
  struct Frame {
    const char* what;
    std::vector<std::pair<const char*, int>> changes;
    bool full;
    int saves;
  };
  // The frames run in order on one store, and each depends on the last. Setting gold=1 again saves
  // nothing, but setting gold=2 again after its failed save counts as a change although memory
  // already holds 2, so it gives one more attempt.
  const Frame frames[] = {
      {"three values", {{"gold", 1}, {"silver", 1}, {"bronze", 1}}, false, 1},
      {"nothing", {}, false, 0},
      {"the same value again", {{"gold", 1}}, false, 0},
      {"one value, disk full", {{"gold", 2}}, true, 1},
      {"nothing after the failure", {}, true, 0},
      {"the failed value again", {{"gold", 2}}, false, 1},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    disk.full = f.full;
    const int before = disk.replaced;
    for (const auto& [key, value] : f.changes) prefs.setInt(key, value);
    EXPECT_EQ(disk.replaced, before) << "nothing is written inside the frame";
    engine.step();
    EXPECT_EQ(disk.replaced - before, f.saves);
  }
  EXPECT_EQ(warnings.list.size(), 1u) << "one warning for the one failed save";
  Values saved;
  ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), saved));
  EXPECT_EQ(saved, (Values{{"bronze", 1}, {"gold", 2}, {"silver", 1}}));
}

// A game killed at a random moment, many times over: what a frame changed is on disk once
// the frame is over, and the file never holds a part of a frame's changes.
TEST_F(PreferencesTest, AKillAfterAFrameKeepsItsChangesAndNeverTearsThem) {
  // Each frame picks up one more, as a medal pickup does, and a mirror of it beside.
  struct Pickup : Behaviour<Pickup> {
    // Both keys get the same number within one frame, so a file where they differ shows a save
    // that split a frame.
    void update() override {
      PreferenceStore& p = engine().prefs();
      const int n = p.getInt("n", 0) + 1;
      p.setInt("n", n);
      p.setInt("mirror", n);
    }
  };
  std::mt19937 rng(1234);
  int lastSeen = 0;
  for (int round = 0; round < 40; ++round) {
    int frames[2];
    ASSERT_EQ(::pipe(frames), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(frames[0]);
      Engine engine;
      engine.setPreferences(std::make_unique<FilePreferenceStore>(file.string()));
      engine.beginBuild();
      engine.createObject("Pickup")->addComponent<Pickup>();
      engine.endBuild();
      for (;;) {
        engine.step();
        // Read and sent after step has returned, so a number that reaches the parent belongs to a
        // finished frame and must already be on disk.
        const int n = engine.prefs().getInt("n");  // the frame is over: told to the parent
        if (::write(frames[1], &n, sizeof n) != sizeof n) ::_exit(1);
      }
    }
    ::close(frames[1]);
    ::usleep(std::uniform_int_distribution<int>(200, 20000)(rng));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Starts from the last round's number because the child may die before reporting. The loop
    // below drains the pipe to its end, which comes because the parent closed its own write end
    // and the child is dead.
    int told = lastSeen, n = 0;
    while (::read(frames[0], &n, sizeof n) == sizeof n) told = n;
    ::close(frames[0]);
    if (!fs::exists(file)) continue;  // killed before the first frame was over
    Values disk;
    ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), disk)) << "round " << round;
    EXPECT_EQ(disk["mirror"], disk["n"]) << "a frame's changes are saved together";
    EXPECT_GE(disk["n"], told) << "a frame that was over lost its change";
    // If 7 was the last number told, the file may hold 7, or 8 when the kill fell between the save
    // and the report. A 6 would be a lost frame.
    EXPECT_LE(disk["n"], told + 1) << "the frame after it is the most that can be saved";
    lastSeen = disk["n"];
  }
  EXPECT_GT(lastSeen, 0);
}

TEST_F(PreferencesTest, ACutOrAlteredFileIsCorruptAndNoValueIsReadShort) {
  const Values saved{{"PlayerCountry", 3}, {"bronze", 125}, {"gold", 12}, {"silver", 20}};
  {
    FilePreferenceStore s = open();
    for (const auto& [k, v] : saved) s.setInt(k, v);
  }
  const std::string whole = slurp(file);
  auto launch = [&](const std::string& text) {
    // The folder is emptied so that the name ending in .corrupt is free. With an older copy there,
    // the new one would get a numbered name and the comparison below would read the wrong file.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    spit(file, text);
    warnings.list.clear();
    Values kept = open().values();
    EXPECT_EQ(warnings.list.size(), 1u);
    // The 0 for an empty list only avoids indexing into nothing; the count above has already
    // failed by then.
    EXPECT_NE(warnings.list.empty() ? 0 : warnings.list[0].find("corrupt"), std::string::npos);
    EXPECT_EQ(slurp(file.string() + ".corrupt"), text) << "set aside byte for byte";
    warnings.list.clear();
    EXPECT_EQ(open().values(), kept) << "what was kept is written back whole";
    EXPECT_TRUE(warnings.list.empty());
    return kept;
  };
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    // A cut can leave text that still looks like a number: bronze=125 cut by one digit reads as
    // bronze=12. Such a line must be dropped, while complete lines before it may be kept with
    // their exact values.
    for (const auto& [k, v] : launch(whole.substr(0, cut)))
      EXPECT_EQ(saved.at(k), v) << k << " was read from a cut line";
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at) + " altered");
    std::string altered = whole;
    // Both masks change the byte and keep a digit a digit: gold=12 can become gold=11 or gold=02.
    // The line still parses, so the damage has to be noticed from the text as a whole.
    altered[at] = static_cast<char>(altered[at] ^ (altered[at] == '2' ? 0x03 : 0x01));
    launch(altered);
  }
}

TEST_F(PreferencesTest, AFileWrittenBeforeTheEndLineLoadsAsItAlwaysDid) {
  // The old format, a value cut at the end included: read line by line, silently.
  spit(file, "bronze=2\ngold=7\nsilver=2");
  {
    FilePreferenceStore s = open();
    EXPECT_EQ(s.values(), (Values{{"bronze", 2}, {"gold", 7}, {"silver", 2}}));
    EXPECT_TRUE(warnings.list.empty());
    EXPECT_EQ(slurp(file), "bronze=2\ngold=7\nsilver=2") << "a good file is not rewritten";
    // A real change is what makes the store write the file again. The reopening below shows that
    // the untouched old values are carried over with it.
    s.setInt("gold", 8);
  }
  EXPECT_EQ(open().values(), (Values{{"bronze", 2}, {"gold", 8}, {"silver", 2}}));
  EXPECT_TRUE(warnings.list.empty());
}

TEST_F(PreferencesTest, APathThatIsNotARegularFileIsNeverWritten) {
  const fs::path fifo = dir / "fifo", folder = dir / "folder", link = dir / "link";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directories(folder);
  spit(file, FilePreferenceStore::encode({{"gold", 4}}));
  fs::create_symlink(file, link);
  struct Case {
    fs::path path;
    bool usable;  // read and written like the file itself
  };
  // No device here: a store that wrongly saved there would replace it, and tests run as root.
  const Case cases[] = {{fifo, false}, {folder, false}, {link, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // In a child that a watchdog ends: opening a FIFO used to wait for a writer forever.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(10);
      // The list belongs to the child, whose memory the parent cannot see, so the verdict travels
      // in the exit status. The explicit flush matters because _exit runs no destructors.
      Warnings w;
      FilePreferenceStore s(c.path.string(), &Warnings::sink, &w);
      s.setInt("gold", 5);
      s.flush();
      const bool inMemory = s.getInt("gold") == 5;
      const bool asExpected = c.usable ? s.writable() && w.list.empty() && !s.lastSaveFailed()
                                       : !s.writable() && w.list.size() == 1;
      ::_exit(inMemory && asExpected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child stuck in an open is ended by the alarm signal and counts as signalled; one that ran
    // through but behaved differently exits with 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "hung or crashed" : "not refused with one warning");
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  // The seeded file held 4, so reading 5 under its own name shows that the store wrote to the
  // link's target and did not replace the link.
  EXPECT_EQ(open().getInt("gold"), 5) << "saved through the link";
  EXPECT_FALSE(fs::exists(fifo.string() + ".lock")) << "nothing is made beside a FIFO";
}

TEST_F(PreferencesTest, ASecondCopyOnTheSameFileReadsButNeverWrites) {
  FilePreferenceStore first = open();
  first.setInt("gold", 3);
  first.flush();
  {
    FilePreferenceStore second = open();
    EXPECT_FALSE(second.writable());
    ASSERT_EQ(warnings.list.size(), 1u);
    EXPECT_NE(warnings.list[0].find("another copy"), std::string::npos) << warnings.list[0];
    EXPECT_EQ(second.getInt("gold"), 3);
    second.setInt("gold", 1);  // its own progress stays in memory
    EXPECT_EQ(second.getInt("gold"), 1);
    first.setInt("silver", 2);
    first.flush();
    EXPECT_EQ(warnings.list.size(), 1u) << "one notice, not one per save";
  }
  // Read after the second store is gone, so a save made by its destructor would show up here as
  // gold=1.
  Values disk;
  ASSERT_TRUE(FilePreferenceStore::decode(slurp(file), disk));
  EXPECT_EQ(disk, (Values{{"gold", 3}, {"silver", 2}})) << "the second copy undid nothing";
}

TEST_F(PreferencesTest, TwoCopiesKilledAtRandomNeverLeaveOrShowATornFile) {
  // Two processes save in a loop on one file while this one reads it; both are killed at
  // random moments, for many rounds. Each frame sets n, then its mirror, and saves them, so
  // a whole file has mirror == n (or n - 1, when a writer died before its first save).
  std::mt19937 rng(99);
  int lastSeen = 0, reads = 0, torn = 0;
  auto check = [&] {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // before the first save
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    ++reads;
    Values disk;
    const bool whole = FilePreferenceStore::decode(text, disk) && disk.count("n");
    // A file without a mirror is treated as one behind, which the next check admits. With n at 5,
    // a mirror of 5 or 4 passes and 3 counts as torn.
    const int mirror = disk.count("mirror") ? disk["mirror"] : disk["n"] - 1;  // the first save
    if (!whole || (mirror != disk["n"] && mirror != disk["n"] - 1)) {
      ++torn;
      return;
    }
    EXPECT_GE(disk["n"], lastSeen) << "progress went back";
    lastSeen = disk["n"];
  };
  for (int round = 0; round < 30; ++round) {
    pid_t children[2];
    for (pid_t& child : children) {
      child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        FilePreferenceStore s(
            file.string(), [](void*, std::string_view) {}, nullptr);
        // Counting resumes from the saved number, which is why n must never fall from one round to
        // the next, whichever process is writing.
        const int start = s.getInt("n", 0);
        for (int n = start + 1;; ++n) {
          s.setInt("n", n);
          s.setInt("mirror", n);
          s.flush();
        }
      }
    }
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::microseconds(std::uniform_int_distribution(1000, 40000)(rng));
    while (std::chrono::steady_clock::now() < until) check();
    for (pid_t child : children) {
      ::usleep(std::uniform_int_distribution(0, 3000)(rng));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    // One more look with both writers dead, at the state the kills left behind and the next round
    // will start from.
    check();
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  // Without a single good read the torn count would be zero for no reason, so some progress must
  // have been seen.
  EXPECT_GT(lastSeen, 0);
}
