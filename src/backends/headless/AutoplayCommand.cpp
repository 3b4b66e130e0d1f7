// The --autoplay command: plays the session, prints the balance table, writes the report
// and the chart.
#include "backends/headless/Autoplay.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace headless {

namespace {

// Replaces the whole file; binary mode keeps the newlines exactly as they stand in the text.
bool writeFile(const std::string& path, const std::string& text, std::ostream& err) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Buffered text may reach the disk only here, so the stream is tested after the close to catch a
  // late failure such as a full disk.
  out.close();
  if (!out) {
    err << "dragflick: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int runAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  // The report files are checked before a long session, not after it; a probe that made a
  // file removes it again when there is nothing to write into it.
  std::vector<std::string> probed;
  for (const std::string* path : {&options.reportPath, &options.chartPath}) {
    if (path->empty()) continue;
    std::error_code ec;
    const bool existed = std::filesystem::exists(*path, ec);
    // Append mode creates a missing file but leaves the contents of an existing one untouched if
    // the session later fails.
    std::ofstream probe(*path, std::ios::binary | std::ios::app);
    if (!probe) {
      err << "dragflick: cannot write " << *path << "\n";
      return 2;
    }
    // Only files the probe created are listed, so unprobe never deletes a report that was there
    // before.
    if (!existed) probed.push_back(*path);
  }
  auto unprobe = [&probed] {
    for (const std::string& p : probed) std::remove(p.c_str());
  };
  Autoplay autoplay(options);
  std::string error;
  if (!autoplay.start(error)) {
    err << "dragflick: " << error << "\n";
    unprobe();
    return 2;
  }
  const auto began = std::chrono::steady_clock::now();
  while (autoplay.step()) {
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const SessionInfo info = autoplay.info();

  // Read after the last step because a recording failure is found at its close. It is printed even
  // on a breach, but the breach decides the exit code.
  const std::string& recordError = autoplay.recordError();
  if (!recordError.empty()) err << "dragflick: " << recordError << "\n";
  if (const Breach* b = autoplay.breach()) {
    char when[64];
    std::snprintf(when, sizeof when, "%.3f", double(b->gameTime));
    err << "dragflick: invariant breached after frame " << b->frame << " (game time " << when
        << " s, seed " << options.seed << "): " << b->what << "\n";
    if (!autoplay.replayPath().empty())
      err << "dragflick: replay it with: dragflick --headless --script " << autoplay.replayPath()
          << "\n";
    unprobe();
    return 1;
  }
  if (!recordError.empty()) {
    unprobe();
    return 2;
  }

  const BalanceReport report(autoplay.records(), info);
  char speed[200];
  // For example, 600 s of game time in 5 s of wall time prints 120x; a zero wall time prints 0x
  // instead of dividing by zero.
  std::snprintf(speed, sizeof speed,
                "\n%llu frames, %.0f s of game time in %.2f s of wall time: %.0fx real time\n",
                static_cast<unsigned long long>(info.frames), info.gameSeconds, wall,
                wall > 0 ? info.gameSeconds / wall : 0.0);
  // Cleared so that a leftover code from earlier calls is not reported as the reason for a failed
  // write.
  errno = 0;
  out << report.table() << speed << std::flush;
  bool ok = true;
  if (!out) {
    err << "dragflick: cannot write the balance table: "
        << (errno ? std::strerror(errno) : "the write failed") << "\n";
    ok = false;
  }
  // The &= still calls writeFile when ok is already false, so one failed output does not stop the
  // others.
  if (!options.reportPath.empty())
    ok &= writeFile(options.reportPath, report.json().dump() + "\n", err);
  if (!options.chartPath.empty()) ok &= writeFile(options.chartPath, report.svg(), err);
  return ok ? 0 : 2;
}

}  // namespace headless
