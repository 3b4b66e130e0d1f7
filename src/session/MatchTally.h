#pragma once
// Follows the match under way from the events every session hears: where it began (the
// pre-match panel shown, the frame a friend's replay hands over at), its kick-off, the
// user's saves and its end (the end panel shown). Emits nothing, so logs stay as they are.
#include <cstdint>

#include "platform/Events.h"

namespace platform {
class Engine;
}

namespace session {

class MatchTally : public platform::EventListener {
 public:
  explicit MatchTally(const platform::Engine& e) : engine_(e) {}
  void onEvent(const platform::Event& e) override;

  bool started() const { return started_; }
  bool over() const { return over_; }
  std::uint64_t startFrame() const { return startFrame_; }
  int saves() const { return saves_; }
  // Seconds from the kick-off to the end panel.
  int seconds() const;

 private:
  const platform::Engine& engine_;
  bool started_ = false, over_ = false, kickedOff_ = false;
  std::uint64_t startFrame_ = 0, kickOffFrame_ = 0, endFrame_ = 0;
  int saves_ = 0;
};

}  // namespace session
