#pragma once
// The event log: every observable event as one JSON object a line, with the frame, the game
// time and the type first. It also remembers which (type, value) pairs were seen since the
// last mark, for `expect seen` / `expect unseen`.
#include <cerrno>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "session/Json.h"

namespace session {

class EventLog : public platform::EventListener {
 public:
  EventLog(const platform::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    line_.reserve(256);
  }

  void onEvent(const platform::Event& e) override;
  // The runner's own events (`state`, `expect`): the members of `fields` follow `type`.
  void write(std::string_view type, const Json& fields);
  // False once a write to the log has failed (a full disk); errno then says why.
  bool flush() {
    errno = 0;
    out_.flush();
    return !out_.fail();
  }

  void mark() { seen_.clear(); }
  bool seen(std::string_view type, std::string_view value) const;
  // The field `expect seen` compares for an event type ("value" for types it does not know).
  static std::string_view comparedField(std::string_view type);

 private:
  void begin(std::string_view type);
  void end();
  void remember(std::string_view type, std::string_view value);

  const platform::Engine& engine_;
  std::ostream& out_;
  std::string line_;
  std::string key_;
  std::set<std::string, std::less<>> seen_;  // type '\n' value; bounded by distinct values
};

}  // namespace session
