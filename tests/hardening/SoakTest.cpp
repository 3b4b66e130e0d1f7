// The soak: the built-in player plays match after match for DRAGFLICK_SOAK_FRAMES frames
// (CTest runs 50,000, in the release build and under ASan + UBSan; `make soak` a million)
// with every invariant checked after every frame and the progress in a real preference
// file, so each save is read back. Memory is taken once the first match is over, when every
// pool, table and cache has been used once; by the end it may have grown by less than 1%.
// Two measures of the memory a leak would grow: the live heap, and resident memory less the
// pages mapped from files (the program's own code pages in as new screens run for the first
// time, which is not growth). Under ASan resident memory is only reported: its quarantine
// holds freed blocks back on purpose. The built-in player's own table of the matches it
// played, which grows by design, is left out. Leaks are the leak checker's, at exit.
// DRAGFLICK_SOAK_SEED picks another session.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/headless/Autoplay.h"

namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v, &end, 10);
  return end && *end == '\0' ? n : fallback;
}

#if defined(__SANITIZE_ADDRESS__)
#define DRAGFLICK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAGFLICK_ASAN 1
#endif
#endif
#ifdef DRAGFLICK_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

struct Memory {
  long heap = 0;      // bytes in live allocations
  long resident = 0;  // anonymous resident bytes
};

Memory memoryInUse() {
  Memory m;
#ifdef DRAGFLICK_ASAN
  m.heap = long(__sanitizer_get_current_allocated_bytes());
#else
  m.heap = long(mallinfo2().uordblks);
#endif
  long pages = 0, resident = 0, fileBacked = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld %ld", &pages, &resident, &fileBacked) != 3) resident = 0;
    std::fclose(f);
  }
  m.resident = (resident - fileBacked) * ::sysconf(_SC_PAGESIZE);
  return m;
}

double growth(long before, long after) {
  return double(after - before) / double(before);
}

}  // namespace

TEST(Soak, AutoplayKeepsEveryInvariantAndItsMemory) {
  const std::uint64_t frames = fromEnvironment("DRAGFLICK_SOAK_FRAMES", 20000);
  const std::uint64_t seed = fromEnvironment("DRAGFLICK_SOAK_SEED", 1);
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("dragflick-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  Memory firstMatchOver, end;
  std::size_t matches = 0;
  {
    headless::AutoplayOptions o;
    o.matches = 1000000;  // the frame budget ends the session
    o.seed = seed;
    o.prefsPath = (dir / "prefs.txt").string();
    headless::Autoplay autoplay(o);
    std::string error;
    ASSERT_TRUE(autoplay.start(error)) << error;
    platform::Engine& engine = autoplay.session().engine();
    // The bot's table: live, its capacity; resident, at most twice that, since each
    // doubling left the smaller copy's pages behind.
    auto withoutBotTable = [&] {
      const long table = long(autoplay.records().capacity() * sizeof(headless::MatchRecord));
      Memory m = memoryInUse();
      m.heap -= table, m.resident -= 2 * table;
      return m;
    };
    while (engine.frame() < frames && autoplay.step()) {
      if (firstMatchOver.heap == 0 && !autoplay.records().empty())
        firstMatchOver = withoutBotTable();
    }
    end = withoutBotTable();
    matches = autoplay.records().size();
    const headless::Breach* b = autoplay.breach();
    ASSERT_EQ(b, nullptr) << "after frame " << b->frame << " (seed " << seed << "): " << b->what
                          << "\nreplay: dragflick --headless --script " << autoplay.replayPath();
    ASSERT_EQ(engine.frame(), frames) << "the session ended early";
  }
  std::filesystem::remove_all(dir);

  ASSERT_GT(firstMatchOver.heap, 0) << "no match was finished in " << frames << " frames";
  const double heap = growth(firstMatchOver.heap, end.heap);
  const double resident = growth(firstMatchOver.resident, end.resident);
  std::printf(
      "soak: %llu frames, %zu matches; after the first match and at the end: live heap %.3f and "
      "%.3f MiB (%+.3f%%), anonymous resident memory %.3f and %.3f MiB (%+.3f%%)\n",
      static_cast<unsigned long long>(frames), matches, firstMatchOver.heap / 1048576.0,
      end.heap / 1048576.0, 100 * heap, firstMatchOver.resident / 1048576.0,
      end.resident / 1048576.0, 100 * resident);
  EXPECT_LT(heap, 0.01);
#ifndef DRAGFLICK_ASAN
  EXPECT_LT(resident, 0.01);
#endif
}
