#pragma once
// Plays a recorded session (a challenge's script) into a Session one frame at a time, so a
// page can draw it as it goes, hurry it to a frame, or run it to the end. Only the lines a
// recording holds are played (seed, pref, frames, touches, screen, ads); the link reader
// has checked that there are no others.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/Script.h"
#include "session/Session.h"

namespace session {

class Playback {
 public:
  Playback(Session& session, std::string_view script);
  // One frame of the recording (the lines before it applied first); false once the
  // recording is over.
  bool step();
  // Frames until the session's frame count reaches `frame` (or the recording ends).
  void runTo(std::uint64_t frame);
  void runToEnd() {
    while (step()) {
    }
  }
  bool over() const { return next_ >= script_.commands.size() && framesLeft_ == 0; }

 private:
  // Applies the lines up to the next frame; false when the recording is over.
  bool applyUntilFrame();
  Session& session_;
  std::vector<std::string_view> lines_;  // the script's lines, by line number - 1
  std::string text_;
  ParsedScript script_;
  std::size_t next_ = 0;
  std::uint64_t framesLeft_ = 0;
};

}  // namespace session
