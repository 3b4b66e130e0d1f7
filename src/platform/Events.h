#pragma once
// Observable events (mode, flash, sound, log, analytics, ad, pref, timescale, panel) for the
// event log, tests and replays. The engine hands each one to every subscribed listener.
#include <string_view>

namespace platform {

struct EventField {
  enum Kind { None, Text, Number, Boolean } kind = None;
  std::string_view key;
  std::string_view text;
  double number = 0;
  bool boolean = false;
  static EventField str(std::string_view k, std::string_view v) { return {Text, k, v, 0, false}; }
  static EventField num(std::string_view k, double v) { return {Number, k, {}, v, false}; }
  static EventField flag(std::string_view k, bool v) { return {Boolean, k, {}, 0, v}; }
};

struct Event {
  std::string_view type;
  EventField a, b;
};

class EventListener {
 public:
  virtual ~EventListener() = default;
  virtual void onEvent(const Event& e) = 0;
};

// Diagnostic log: "log" events with level info or warning.
class Log {
 public:
  explicit Log(class Engine& e) : engine_(e) {}
  void info(std::string_view text);
  void warning(std::string_view text);

 private:
  Engine& engine_;
};

}  // namespace platform
