#include "content/Strings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace content {

namespace strings {
// One file per language in content/strings/.
std::span<const std::string_view> english();
std::span<const Translation> hindi();
std::span<const Translation> spanish();
std::span<const Translation> french();
std::span<const Translation> german();
std::span<const Translation> dutch();
}  // namespace strings

namespace {

constexpr std::string_view kHole = "{}";
constexpr int kMaxHoles = 4;

// A key with holes, as the text between them ("{} beat {} {} - {}": "", " beat ", " ",
// " - ", "").
struct Pattern {
  std::string_view key;
  std::array<std::string_view, kMaxHoles + 1> parts{};
  int holes = 0;
};

// Each language's entries by English text, and the English patterns, made once.
struct Index {
  std::array<std::unordered_map<std::string_view, std::string_view>, kLanguageCount> byKey;
  std::unordered_map<std::string_view, bool> keys;
  std::vector<Pattern> patterns;
  Index() {
    for (std::string_view k : strings::english()) {
      keys.emplace(k, true);
      if (k.find(kHole) == std::string_view::npos) continue;
      Pattern p{k};
      std::string_view rest = k;
      for (auto at = rest.find(kHole); at != std::string_view::npos && p.holes < kMaxHoles;
           at = rest.find(kHole)) {
        p.parts[std::size_t(p.holes++)] = rest.substr(0, at);
        rest.remove_prefix(at + kHole.size());
      }
      p.parts[std::size_t(p.holes)] = rest;
      patterns.push_back(p);
    }
    for (int l = 1; l < kLanguageCount; ++l)
      for (const Translation& t : table(Language(l)))
        byKey[std::size_t(l)].emplace(t.english, t.text);
  }
};

const Index& index() {
  static const Index i;
  return i;
}

bool isNumber(std::string_view s) {
  return !s.empty() && s.size() <= 18 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// A date or a time as the game writes them ("2027-01-04", "1:05"): the same in every language.
bool isFigure(std::string_view s) {
  return !s.empty() && isDigit(s.front()) && isDigit(s.back()) &&
         std::all_of(s.begin(), s.end(), [](char c) { return isDigit(c) || c == '-' || c == ':'; });
}

bool isLanguageName(std::string_view s) {
  for (int l = 0; l < kLanguageCount; ++l)
    if (s == languageName(Language(l))) return true;
  return false;
}

using Holes = std::array<std::string_view, kMaxHoles>;
bool fillable(std::string_view hole, int depth);

// Whether `text` is `p` with its holes filled by texts the table knows, from hole `from`
// on, and what fills them.
bool fills(const Pattern& p, std::string_view text, int from, Holes& holes, int depth) {
  if (from == p.holes) return text.empty();
  const std::string_view next = p.parts[std::size_t(from + 1)];
  const bool last = from + 1 == p.holes;
  // The last hole runs to the end, less its suffix; any other ends where its next part does.
  for (std::size_t end = last ? (text.size() >= next.size() ? text.size() - next.size() : 0)
                              : text.find(next, 1);
       end != std::string_view::npos && end <= text.size(); end = text.find(next, end + 1)) {
    const std::string_view hole = text.substr(0, end);
    if (text.substr(end).starts_with(next) && fillable(hole, depth) &&
        fills(p, text.substr(end + next.size()), from + 1, holes, depth)) {
      holes[std::size_t(from)] = hole;
      return true;
    }
    if (last) break;
  }
  return false;
}

// The pattern `text` fills, or null. `loose`: a pattern of one hole takes any text in it
// (drawn as it stands), when none fits otherwise.
const Pattern* patternOf(std::string_view text, Holes& holes, int depth, bool loose = false) {
  if (depth > 2) return nullptr;
  auto around = [&](const Pattern& p) {
    return text.size() > p.parts[0].size() + p.parts[std::size_t(p.holes)].size() &&
           text.starts_with(p.parts[0]) && text.ends_with(p.parts[std::size_t(p.holes)]);
  };
  for (const Pattern& p : index().patterns)
    if (around(p) && fills(p, text.substr(p.parts[0].size()), 0, holes, depth + 1)) return &p;
  if (loose)
    for (const Pattern& p : index().patterns)
      if (p.holes == 1 && around(p)) {
        holes[0] =
            text.substr(p.parts[0].size(), text.size() - p.parts[0].size() - p.parts[1].size());
        return &p;
      }
  return nullptr;
}

// A hole holds a number, a date or a time, a key, a language's name or a composed text.
bool fillable(std::string_view hole, int depth) {
  if (hole.empty()) return false;
  if (isNumber(hole) || isFigure(hole) || index().keys.contains(hole) || isLanguageName(hole))
    return true;
  Holes inner;
  return patternOf(hole, inner, depth) != nullptr;
}

// What the player reads for `english`, appended to `out`.
void append(std::string_view english, Language language, std::string& out, int depth) {
  if (isNumber(english)) return groupDigits(english, language, out);
  const auto& map = index().byKey[std::size_t(language)];
  if (language != Language::English)
    if (const auto it = map.find(english); it != map.end()) return out.append(it->second), void();
  Holes holes;
  const Pattern* p =
      index().keys.contains(english) ? nullptr : patternOf(english, holes, depth, depth == 0);
  if (!p) return out.append(english), void();
  std::string_view shown = p->key;
  if (language != Language::English)
    if (const auto it = map.find(p->key); it != map.end()) shown = it->second;
  for (int i = 0; i < p->holes; ++i) {
    const auto at = shown.find(kHole);
    if (at == std::string_view::npos) break;
    out.append(shown.substr(0, at));
    append(holes[std::size_t(i)], language, out, depth + 1);
    shown.remove_prefix(at + kHole.size());
  }
  out.append(shown);
}

}  // namespace

std::string_view languageCode(Language language) {
  static constexpr std::array<std::string_view, kLanguageCount> kCodes = {"en", "hi", "es",
                                                                          "fr", "de", "nl"};
  return kCodes[std::size_t(language)];
}

std::string_view languageName(Language language) {
  static constexpr std::array<std::string_view, kLanguageCount> kNames = {
      "English",      "\u0939\u093f\u0928\u094d\u0926\u0940",
      "Espa\u00f1ol", "Fran\u00e7ais",
      "Deutsch",      "Nederlands"};
  return kNames[std::size_t(language)];
}

Language languageForLocale(std::string_view locale) {
  std::string code;
  for (char c : locale.substr(0, 2)) code += char(std::tolower(static_cast<unsigned char>(c)));
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2])))
    return Language::English;  // "haw", "nds": not ours
  for (int l = 0; l < kLanguageCount; ++l)
    if (languageCode(Language(l)) == code) return Language(l);
  return Language::English;
}

std::span<const std::string_view> englishTexts() {
  return strings::english();
}

std::span<const Translation> table(Language language) {
  switch (language) {
    case Language::Hindi:
      return strings::hindi();
    case Language::Spanish:
      return strings::spanish();
    case Language::French:
      return strings::french();
    case Language::German:
      return strings::german();
    case Language::Dutch:
      return strings::dutch();
    case Language::English:
      break;
  }
  return {};
}

void groupDigits(std::string_view digits, Language language, std::string& out) {
  // Spanish leaves four digits together; India groups by two above the thousands.
  const std::size_t shortest = language == Language::Spanish ? 5 : 4;
  std::string_view sep;
  switch (language) {
    case Language::English:
      break;
    case Language::Hindi:
      sep = ",";
      break;
    case Language::French:
      sep = "\u00a0";
      break;
    case Language::Spanish:
    case Language::German:
    case Language::Dutch:
      sep = ".";
      break;
  }
  if (sep.empty() || digits.size() < shortest) {
    out.append(digits);
    return;
  }
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t left = n - i;  // digits from here to the end
    if (i > 0) {
      const bool cut = language == Language::Hindi
                           ? (left == 3 || (left > 3 && (left - 3) % 2 == 0))
                           : left % 3 == 0;
      if (cut) out.append(sep);
    }
    out.push_back(digits[i]);
  }
}

std::string_view localized(std::string_view english, Language language, std::string& scratch) {
  if (language == Language::English) return english;  // its numbers are plain digits too
  const auto& map = index().byKey[std::size_t(language)];
  if (const auto it = map.find(english); it != map.end()) return it->second;
  if (index().keys.contains(english)) return english;
  scratch.clear();
  append(english, language, scratch, 0);
  return scratch;
}

bool hasEntry(std::string_view english) {
  return english.empty() || fillable(english, 0);
}

}  // namespace content
