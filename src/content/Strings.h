#pragma once
// What the player reads. The game writes its texts in English, and those texts stay what the
// game compares, dumps and logs; only drawing turns them into the player's language, through
// one table per language keyed by the English text. A text the game composes has a key with
// one hole ("{}'s turn"), filled with the text the game put there, itself looked up.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace content {

enum class Language : std::uint8_t { English, Hindi, Spanish, French, German, Dutch };
inline constexpr int kLanguageCount = 6;

// "en", "hi", ... as a locale or a settings value names it.
std::string_view languageCode(Language language);
// The language's name in itself, as the settings panel offers it.
std::string_view languageName(Language language);
// The language a locale ("de-AT", "hi_IN.UTF-8", "fr") asks for; English where none fits.
Language languageForLocale(std::string_view locale);

// One entry of a language's table.
struct Translation {
  std::string_view english, text;
};

// Every text the game can show, in English, as written where the game writes it: the keys
// of every table (a key with "{}" is a pattern). New player-visible texts are added here.
std::span<const std::string_view> englishTexts();
// The table of a language other than English (English has none: its texts are the keys).
std::span<const Translation> table(Language language);

// What the player reads for `english`: the language's entry for it, a pattern's entry with
// its hole filled, a number grouped as the language groups digits, else `english` itself.
// Composed texts are built in `scratch` (reserve it once: steady drawing then allocates
// nothing).
std::string_view localized(std::string_view english, Language language, std::string& scratch);
// Whether `english` has a key: the text itself, a pattern it fills, a plain number, a
// language's name (written in that language whatever the player reads), or nothing at all.
bool hasEntry(std::string_view english);

// Digits grouped in threes from the right ("99999" -> "99,999"), and in India's way
// ("1,00,000") for Hindi, with the separator the language uses; English writes plain digits.
void groupDigits(std::string_view digits, Language language, std::string& out);

}  // namespace content
