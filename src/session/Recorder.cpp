/*
 * Writes a session as script text through out_, which points at either the file or the memory
 * stream. open() or openInMemory() comes first, then begin(); without a target the writing methods
 * do nothing. Frames are only counted as they run, and the count is written just before the next
 * pointer event or command, which keeps everything in the order it happened.
 */
#include "session/Recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "session/Script.h"

namespace session {

bool Recorder::open(const std::string& path, std::string& error) {
  path_ = path;
  error_.clear();
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  out_ = &file_;
  return true;
}

void Recorder::openInMemory() {
  path_ = "in memory";
  error_.clear();
  memory_.str({});
  out_ = &memory_;
  inMemory_ = true;
}

std::string Recorder::text() const {
  if (!inMemory_) return {};
  std::string t = memory_.str();
  // Before begin() the frames counted so far are left out.
  if (!begun_) return t;
  // The frames run since the last line, as they would be written.
  for (std::uint64_t left = pendingFrames_; left > 0;) {
    // Works on a local count, so asking for the text does not disturb the recording.
    const std::uint64_t n = left < kMaxFrames ? left : kMaxFrames;
    t += "frames " + std::to_string(n) + '\n';
    left -= n;
  }
  return t;
}

void Recorder::begin(std::uint64_t seed, const std::map<std::string, int, std::less<>>& prefs) {
  if (!out_ || begun_) return;
  // Set before the pref() calls below: until then command() queues lines in preamble_ instead of
  // writing them.
  begun_ = true;
  *out_ << "# recorded session: replay with dragflick --headless --script FILE\n";
  *out_ << "seed " << seed << '\n';
  for (const auto& [key, value] : prefs) pref(key, value);
  for (const std::string& line : preamble_) *out_ << line << '\n';
  preamble_.clear();
  flush();
}

void Recorder::writePendingFrames() {
  if (pendingFrames_ == 0) return;
  // Long runs are split so that every line stays inside one command's limit.
  while (pendingFrames_ > 0) {
    const std::uint64_t n = pendingFrames_ < kMaxFrames ? pendingFrames_ : kMaxFrames;
    *out_ << "frames " << n << '\n';
    pendingFrames_ -= n;
  }
}

void Recorder::pointer(const platform::PointerEvent& e) {
  // Non-finite positions never reach the game (the UI drops them), so they are not replayed.
  if (!out_ || !std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return;
  writePendingFrames();
  const char* kind = e.kind == platform::PointerEvent::Press     ? "press"
                     : e.kind == platform::PointerEvent::Move    ? "move"
                     : e.kind == platform::PointerEvent::Release ? "release"
                                                                 : "cancel";
  *out_ << kind << ' ' << formatCoordinate(e.position.x) << ' ' << formatCoordinate(e.position.y)
        << '\n';
}

void Recorder::command(std::string_view line) {
  if (!out_) return;
  if (!begun_) {
    preamble_.emplace_back(line);
    return;
  }
  writePendingFrames();
  *out_ << line << '\n';
}

void Recorder::pref(std::string_view key, int value) {
  command("pref " + quoteIfNeeded(key) + " " + std::to_string(value));
}

// Keeps the first failure. Callers clear errno before they write, so an old value cannot pass for
// the reason.
void Recorder::check() {
  if (error_.empty() && out_ && !*out_)
    error_ = "cannot write the recording " + path_ + ": " +
             (errno ? std::strerror(errno) : "the write failed");
}

void Recorder::flush() {
  // Frames still counting stay pending, so a run of frames becomes one line.
  if (!out_) return;
  errno = 0;
  out_->flush();
  check();
}

void Recorder::close() {
  if (!out_) return;
  writePendingFrames();
  errno = 0;
  out_->flush();
  check();
  if (out_ == &file_) {
    // Closing can still write buffered data, so the stream is checked once more.
    file_.close();
    check();
  }
  // Makes a second call, such as the destructor's after an explicit close, do nothing.
  out_ = nullptr;
}

}  // namespace session
