// The preference store when the disk fails. The engine layer's own tests fail one step of
// a save once; these cut everything from the k-th file operation on, as a power cut or a
// disk that stays full does, for every k of a save and of a launch that finds a corrupt
// file, with torn writes at each write. After each cut a fresh launch must find exactly the
// old or the new values, and the original bytes of a corrupt file must survive somewhere.
// Then a whole game is played on a full disk: it keeps running, and each failed save logs
// exactly one warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/headless/Autoplay.h"
#include "platform/Preferences.h"
#include "support/PreferenceFolder.h"

using namespace platform;
namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

namespace {

using testsupport::slurp;
using testsupport::spit;

struct Warnings {
  int count = 0;
  static void sink(void* self, std::string_view) { ++static_cast<Warnings*>(self)->count; }
};

// The real file system until the `cutAt`-th mutating call; from then on every call fails
// with `error`, as if the machine had died there. A write at the cut first lands `torn`
// bytes (a short write), and the call after it fails. Descriptors are always released.
struct PowerCut : FileMedium {
  int cutAt = INT_MAX;
  std::size_t torn = 0;
  int error = ENOSPC;
  int calls = 0;
  bool cut = false;

  bool down() {
    if (!cut && calls++ >= cutAt) cut = true;
    if (cut) errno = error;
    return cut;
  }
  int create(const std::string& p, bool exclusive) override {
    return down() ? -1 : FileMedium::create(p, exclusive);
  }
  long write(int fd, const char* d, std::size_t n) override {
    const bool atCut = !cut && calls == cutAt;
    if (atCut && torn > 0 && torn < n) {
      ++calls, cut = true;
      return FileMedium::write(fd, d, torn);
    }
    return down() ? -1 : FileMedium::write(fd, d, n);
  }
  bool sync(int fd) override { return !down() && FileMedium::sync(fd); }
  bool close(int fd) override {
    const bool ok = FileMedium::close(fd);
    return !down() && ok;
  }
  bool rename(const std::string& a, const std::string& b) override {
    return !down() && FileMedium::rename(a, b);
  }
  bool syncFolder(const std::string& f) override { return !down() && FileMedium::syncFolder(f); }
  bool remove(const std::string& p) override { return !down() && FileMedium::remove(p); }
};

struct PreferenceFaultTest : testsupport::PreferenceFolder {
  // What a fresh launch on a healthy disk reads; a corrupt file fails the test.
  Values relaunch() {
    Warnings w;
    FilePreferenceStore s(file.string(), &Warnings::sink, &w);
    EXPECT_EQ(w.count, 0) << "the next launch found a corrupt or unreadable file";
    return s.values();
  }
  void clean() {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  }
  // Mutating calls of a clean run of `session`.
  template <class F>
  int callsOf(F session) {
    PowerCut io;
    session(io);
    clean();
    return io.calls;
  }
};

struct Cut {
  int error;
  std::size_t torn;
};
const Cut kCuts[] = {{ENOSPC, 0}, {EIO, 0}, {ENOSPC, 1}, {EIO, 9}};

}  // namespace

TEST_F(PreferenceFaultTest, ASaveCutAtAnyStepLeavesTheOldOrTheNewValues) {
  const Values before{{"gold", 1}, {"silver", 1}};
  const Values after{{"gold", 2}, {"silver", 1}};
  auto prepare = [&] { spit(file, FilePreferenceStore::encode(before)); };
  auto save = [&](PowerCut& io, Warnings& w) {
    FilePreferenceStore s(file.string(), &Warnings::sink, &w, io);
    s.setInt("gold", 2);
    s.flush();
    EXPECT_EQ(s.getInt("gold"), 2) << "the value stays in memory";
    return s.lastSaveFailed();
  };
  const int steps = callsOf([&](PowerCut& io) {
    prepare();
    Warnings w;
    save(io, w);
  });
  ASSERT_GE(steps, 6) << "open, write, fsync, close, rename, folder fsync";
  for (const Cut& c : kCuts)
    for (int k = 0; k <= steps; ++k) {
      SCOPED_TRACE("cut at call " + std::to_string(k) + ", errno " + std::to_string(c.error) +
                   ", torn " + std::to_string(c.torn));
      clean();
      prepare();
      PowerCut io;
      io.cutAt = k, io.error = c.error, io.torn = c.torn;
      Warnings w;
      const bool failed = save(io, w);
      EXPECT_EQ(failed, k < steps);
      EXPECT_EQ(w.count, failed ? 1 : 0) << "one warning per failed save";
      const Values disk = relaunch();
      EXPECT_TRUE(disk == before || disk == after);
      if (k >= steps - 1) {
        EXPECT_EQ(disk, after) << "renamed: only the folder sync was lost";
      }
    }
}

TEST_F(PreferenceFaultTest, ALaunchCutWhileSettingACorruptFileAsideLosesNothing) {
  const std::string corrupt = "gold=7\n\x01garbage\xff\nbronze=2\n";
  const Values readable{{"bronze", 2}, {"gold", 7}};
  auto launch = [&](PowerCut& io, Warnings& w) {
    FilePreferenceStore s(file.string(), &Warnings::sink, &w, io);
    EXPECT_EQ(s.values(), readable) << "the readable values are used either way";
  };
  const int steps = callsOf([&](PowerCut& io) {
    spit(file, corrupt);
    Warnings w;
    launch(io, w);
  });
  for (const Cut& c : kCuts)
    for (int k = 0; k <= steps; ++k) {
      SCOPED_TRACE("cut at call " + std::to_string(k) + ", torn " + std::to_string(c.torn));
      clean();
      spit(file, corrupt);
      PowerCut io;
      io.cutAt = k, io.error = c.error, io.torn = c.torn;
      Warnings w;
      launch(io, w);
      EXPECT_GE(w.count, 1);
      EXPECT_LE(w.count, 2) << "the corrupt file, and at most a failed write-back";
      bool originalKept = false;
      for (const auto& e : fs::directory_iterator(dir)) originalKept |= slurp(e.path()) == corrupt;
      EXPECT_TRUE(originalKept) << "the corrupt bytes are gone";
      const std::string now = slurp(file);
      Values disk;
      if (now != corrupt) {
        EXPECT_TRUE(FilePreferenceStore::decode(now, disk)) << "a torn rewrite";
        EXPECT_EQ(disk, readable);
      }
    }
}

namespace {

// A disk that can fill up: while full, every write fails with ENOSPC.
struct FillingDisk : FileMedium {
  bool full = false;
  int refused = 0;  // saves that failed: each stops at its first write
  long write(int fd, const char* d, std::size_t n) override {
    if (full) {
      ++refused;
      errno = ENOSPC;
      return -1;
    }
    return FileMedium::write(fd, d, n);
  }
};

// Counts warnings beside the autoplay's own listener.
struct Tally : EventListener {
  int warnings = 0;
  void onEvent(const Event& e) override {
    if (e.type == "log" && e.a.text == "warning") ++warnings;
  }
};

}  // namespace

TEST_F(PreferenceFaultTest, AGameOnAFullDiskKeepsPlayingAndWarnsOncePerFailedSave) {
  FillingDisk disk;  // outlives the game that writes through it
  Tally tally;
  headless::AutoplayOptions o;
  o.matches = 2;
  o.seed = 21;
  o.replayOnBreach = false;
  headless::Autoplay autoplay(o);
  std::string error;
  ASSERT_TRUE(autoplay.start(error)) << error;
  Engine& engine = autoplay.session().engine();
  // Before the first frame, so the invariants watch this file.
  engine.setPreferences(
      std::make_unique<FilePreferenceStore>(file.string(), &Engine::logWarning, &engine, disk));
  engine.subscribe(&tally);

  // The whole first match on a full disk.
  disk.full = true;
  while (autoplay.records().empty() && autoplay.step()) {
  }
  ASSERT_EQ(autoplay.breach(), nullptr) << autoplay.breach()->what;
  ASSERT_EQ(autoplay.records().size(), 1u) << "the match was played to its end";
  EXPECT_GT(disk.refused, 0) << "the match saved something";
  EXPECT_EQ(tally.warnings, disk.refused) << "exactly one warning per failed save";
  EXPECT_FALSE(fs::exists(file)) << "nothing half-written was left";

  // Space again: the next save carries everything the full disk refused.
  disk.full = false;
  const int warned = tally.warnings;
  while (autoplay.step()) {
  }
  EXPECT_EQ(autoplay.breach(), nullptr);
  EXPECT_EQ(tally.warnings, warned);
  const auto& store = static_cast<const FilePreferenceStore&>(engine.preferenceStorage());
  EXPECT_FALSE(store.lastSaveFailed());
  const Values saved = store.values();
  engine.unsubscribe(&tally);
  engine.setPreferences(std::make_unique<MemoryPreferenceStore>());  // the game exits
  EXPECT_EQ(relaunch(), saved);
}
