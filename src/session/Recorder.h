#pragma once
// Writes a session as a script that replays it: the seed and the preferences it started
// from, then `frames` runs between the pointer events, ad settings and preference writes in
// the order they happened. The window backend records through the same class.
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ui.h"

namespace session {

class Recorder {
 public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  // False, with a reason, when the file cannot be written.
  bool open(const std::string& path, std::string& error);
  // Into memory instead (the page, which has no files): text() hands the script over.
  void openInMemory();
  bool isOpen() const { return out_ != nullptr; }
  // An in-memory recording so far, the frames still counting included; "" for a file.
  std::string text() const;

  // Before the first frame: what the run starts from.
  void begin(std::uint64_t seed, const std::map<std::string, int, std::less<>>& prefs);
  void frame() { ++pendingFrames_; }
  void pointer(const platform::PointerEvent& e);
  // A script line as it must be replayed, e.g. "ads rewarded ready" or "pref gold 3".
  // Lines given before begin() follow the starting state.
  void command(std::string_view line);
  void pref(std::string_view key, int value);
  void flush();
  void close();  // writes the frames still pending; also done on destruction
  ~Recorder() { close(); }
  // Empty while every write went through; else why the recording is cut short (a full
  // disk), found at a flush or at the close.
  const std::string& error() const { return error_; }

 private:
  void writePendingFrames();
  void check();
  std::ofstream file_;
  std::ostringstream memory_;
  std::ostream* out_ = nullptr;
  bool inMemory_ = false;
  std::string path_, error_;
  std::uint64_t pendingFrames_ = 0;
  bool begun_ = false;
  std::vector<std::string> preamble_;
};

}  // namespace session
