#pragma once
// A small JSON value for the state dump and the event log: objects keep their insertion
// order so dumps read the same on every run.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace session {

// Appends `s` as a quoted JSON string. Control characters are escaped and bytes that are not
// valid UTF-8 become U+FFFD, so every line stays parseable whatever text the game holds.
void appendJsonString(std::string& out, std::string_view s);
// Appends a number: integers without a fraction, others with float precision; NaN and
// infinities, which JSON cannot hold, become null.
void appendJsonNumber(std::string& out, double v);

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Json() = default;
  static Json boolean(bool b);
  static Json number(double d);
  static Json string(std::string_view s);
  static Json array();
  static Json object();

  Kind kind() const { return kind_; }
  bool asBool() const { return bool_; }
  double asNumber() const { return number_; }
  const std::string& asString() const { return string_; }
  const std::vector<Json>& items() const { return items_; }
  const std::vector<std::pair<std::string, Json>>& members() const { return members_; }

  Json& push(Json v);                       // arrays
  Json& set(std::string_view key, Json v);  // objects: replaces an existing key
  const Json* find(std::string_view key) const;

  void write(std::string& out) const;
  std::string dump() const;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

const char* kindName(Json::Kind k);

}  // namespace session
