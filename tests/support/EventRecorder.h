#pragma once
// Keeps every event an engine sends, so a test can ask what happened and how often.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Events.h"

namespace testsupport {

struct RecordedEvent {
  std::string type;
  std::string text;    // the first field's text (a mode's name, a flash, a log line's level)
  std::string second;  // the second field's text (a log line's text, a sound's clip)
};

struct EventRecorder : platform::EventListener {
  std::vector<RecordedEvent> events;
  void onEvent(const platform::Event& e) override {
    events.push_back({std::string(e.type), std::string(e.a.text), std::string(e.b.text)});
  }
  // Events of `type` with `text` in either field (any text when empty).
  int count(std::string_view type, std::string_view text = {}) const {
    int n = 0;
    for (const auto& e : events)
      if (e.type == type && (text.empty() || e.text == text || e.second == text)) ++n;
    return n;
  }
  // The first field's texts of the events of `type`, in order.
  std::vector<std::string> texts(std::string_view type) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.type == type) out.push_back(e.text);
    return out;
  }
  void clear() { events.clear(); }
};

}  // namespace testsupport
