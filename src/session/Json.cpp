/*
 * Builds JSON values and writes them as compact text. The factories set the kind, push() and set()
 * fill containers, and write() walks the tree depth first, appending to one string that the whole
 * recursion shares. Strings and numbers go through the two append functions, which can also be
 * called without building a value.
 */
#include "session/Json.h"

#include <cmath>
#include <cstdio>

namespace session {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF count as invalid).
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // Lead bytes C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so
  // they fall through to 0 along with stray continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1Fu;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0Fu;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07u;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b(i + k) & 0x3Fu);
  }
  // A three-byte form below 0x800 would have fitted in two bytes, and D800 to DFFF are surrogates.
  if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return n;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view s) {
  static const char* const kHex = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    const std::size_t n = utf8Length(s, i);
    if (n == 0) {
      out += "\\ufffd";
      // Just one byte is skipped, so decoding can pick up again at the next valid character. A
      // text ending in the cut-off pair E2 82 gives two replacement characters.
      ++i;
    } else {
      out.append(s.data() + i, n);
      i += n;
    }
  }
  out += '"';
}

void appendJsonNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[32];
  // Below 1e15 a double holds whole numbers exactly, and the digits fit the buffer. Larger ones
  // take the %g form, so 1e15 is written as 1e+15.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);  // no "-0"
  } else {
    // Seven significant digits hide the noise of a widened float: 0.1f prints as 0.1, not
    // 0.1000000015.
    std::snprintf(buf, sizeof buf, "%.7g", v);
  }
  out += buf;
}

Json Json::boolean(bool b) {
  Json j;
  j.kind_ = Kind::Bool, j.bool_ = b;
  return j;
}
Json Json::number(double d) {
  Json j;
  j.kind_ = Kind::Number, j.number_ = d;
  return j;
}
Json Json::string(std::string_view s) {
  Json j;
  j.kind_ = Kind::String, j.string_.assign(s.data(), s.size());
  return j;
}
Json Json::array() {
  Json j;
  j.kind_ = Kind::Array;
  return j;
}
Json Json::object() {
  Json j;
  j.kind_ = Kind::Object;
  return j;
}

Json& Json::push(Json v) {
  // The returned reference lets the caller fill a nested value in place. It holds only until the
  // next push(), which may move the items.
  items_.push_back(std::move(v));
  return items_.back();
}

Json& Json::set(std::string_view key, Json v) {
  // An existing key keeps its place in the order and only its value changes. The search is linear,
  // and find() relies on keys being unique.
  for (auto& [k, value] : members_)
    if (k == key) return value = std::move(v);
  members_.emplace_back(std::string(key), std::move(v));
  return members_.back().second;
}

const Json* Json::find(std::string_view key) const {
  for (const auto& [k, value] : members_)
    if (k == key) return &value;
  // Values that are not objects have no members, so they end here too. A returned pointer is good
  // only until the object changes.
  return nullptr;
}

void Json::write(std::string& out) const {
  switch (kind_) {
    case Kind::Null:
      out += "null";
      break;
    case Kind::Bool:
      out += bool_ ? "true" : "false";
      break;
    case Kind::Number:
      appendJsonNumber(out, number_);
      break;
    case Kind::String:
      appendJsonString(out, string_);
      break;
    case Kind::Array: {
      out += '[';
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i) out += ',';
        items_[i].write(out);
      }
      out += ']';
      break;
    }
    case Kind::Object: {
      out += '{';
      for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i) out += ',';
        appendJsonString(out, members_[i].first);
        out += ':';
        members_[i].second.write(out);
      }
      out += '}';
      break;
    }
  }
}

std::string Json::dump() const {
  std::string s;
  write(s);
  return s;
}

const char* kindName(Json::Kind k) {
  switch (k) {
    case Json::Kind::Null:
      return "nothing";
    case Json::Kind::Bool:
      return "true/false";
    case Json::Kind::Number:
      return "a number";
    case Json::Kind::String:
      return "text";
    case Json::Kind::Array:
      return "a list";
    case Json::Kind::Object:
      return "an object";
  }
  return "";
}

}  // namespace session
