/*
 * Turns each event into one JSON line and records its type and compared value for later lookup.
 * begin() starts the line in a shared buffer, the caller appends its fields, and end() closes it
 * and hands it to the stream in one write. That buffer holds one line at a time, so calls must not
 * be nested.
 */
#include "session/EventLog.h"

namespace session {

std::string_view EventLog::comparedField(std::string_view type) {
  struct Entry {
    std::string_view type, field;
  };
  static constexpr Entry kFields[] = {
      {"mode", "value"}, {"flash", "text"},      {"sound", "clip"},
      {"log", "text"},   {"analytics", "name"},  {"ad", "value"},
      {"pref", "key"},   {"timescale", "value"}, {"panel", "name"},
  };
  for (const Entry& e : kFields)
    if (e.type == type) return e.field;
  return "value";
}

void EventLog::begin(std::string_view type) {
  line_.clear();
  line_ += "{\"frame\":";
  appendJsonNumber(line_, static_cast<double>(engine_.frame()));
  line_ += ",\"time\":";
  appendJsonNumber(line_, engine_.clock().time());
  line_ += ",\"type\":";
  appendJsonString(line_, type);
}

void EventLog::end() {
  line_ += "}\n";
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void EventLog::remember(std::string_view type, std::string_view value) {
  key_.assign(type.data(), type.size());
  // The separator keeps pairs apart: "ad" with "x" becomes "ad\nx", which differs from type "adx"
  // with no value. seen() must build its key the same way.
  key_ += '\n';
  key_.append(value.data(), value.size());
  if (seen_.find(key_) == seen_.end()) seen_.insert(key_);
}

bool EventLog::seen(std::string_view type, std::string_view value) const {
  std::string key(type);
  key += '\n';
  key.append(value.data(), value.size());
  return seen_.find(key) != seen_.end();
}

void EventLog::onEvent(const platform::Event& e) {
  begin(e.type);
  const std::string_view compared = comparedField(e.type);
  bool remembered = false;
  // Lives outside the switch because `value` is a view into it and is still read after the switch.
  std::string number;
  for (const platform::EventField* f : {&e.a, &e.b}) {
    if (f->kind == platform::EventField::None) continue;
    line_ += ',';
    appendJsonString(line_, f->key);
    line_ += ':';
    std::string_view value;
    switch (f->kind) {
      case platform::EventField::Text:
        appendJsonString(line_, f->text);
        value = f->text;
        break;
      case platform::EventField::Number:
        number.clear();
        appendJsonNumber(number, f->number);
        line_ += number;
        value = number;
        break;
      case platform::EventField::Boolean:
        line_ += f->boolean ? "true" : "false";
        value = f->boolean ? "true" : "false";
        break;
      case platform::EventField::None:
        break;
    }
    // Only the first field with the compared name is stored, in the text form just logged without
    // quotes: a mode event whose value is the number 3 is found by seen("mode", "3").
    if (!remembered && f->key == compared) remember(e.type, value), remembered = true;
  }
  // A type without its usual field still counts as seen by its first field.
  if (!remembered && e.a.kind == platform::EventField::Text) remember(e.type, e.a.text);
  if (!remembered && e.a.kind == platform::EventField::None) remember(e.type, "");
  end();
}

// Goes through begin() and end() but not remember(), so lines written here never satisfy seen().
void EventLog::write(std::string_view type, const Json& fields) {
  begin(type);
  for (const auto& [key, value] : fields.members()) {
    line_ += ',';
    appendJsonString(line_, key);
    line_ += ':';
    value.write(line_);
  }
  end();
}

}  // namespace session
