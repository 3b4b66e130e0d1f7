/*
 * Carries the saved values between the preference store and a short text. encodeProgress lays out
 * a version byte, the values in seven-bit groups and a checksum, then cuts the bits into five-bit
 * letters; decodeProgress undoes this and hands over values only after every check has passed.
 * Both directions, and the reading and writing of the store, walk kKeys, so its order, names and
 * limits are shared by all of them.
 */
#include "session/ProgressCode.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace session {
namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::uint8_t kVersion = 1;
constexpr int kChecksumBytes = 3;
constexpr int kMax = std::numeric_limits<int>::max();

// One saved value: its preference key, the Progress member it fills, what stands in for a missing
// or out-of-range value, and its inclusive limits.
struct Key {
  const char* name;
  int Progress::*field;
  int fallback, min, max;
};
// In the code's order: a new version may only add to its end.
constexpr std::array<Key, 7> kKeys = {{
    {"gold", &Progress::gold, 0, 0, kMax},
    {"silver", &Progress::silver, 0, 0, kMax},
    {"bronze", &Progress::bronze, 0, 0, kMax},
    {"PlayerCountry", &Progress::playerCountry, 0, 0, 15},
    {"Ratings", &Progress::ratings, 0, 0, 1},
    {"TournamentsUnlocked", &Progress::tournamentsUnlocked, 1, 0, kMax},
    {"FriendlyMatchDifficulty", &Progress::friendlyMatchDifficulty, 0, 0, kMax},
}};

// FNV-1a, the low 24 bits.
std::uint32_t checksum(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  // The product wraps modulo 2^32, as FNV expects; the mask keeps what fits in kChecksumBytes
  // bytes.
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h & 0xffffffu;
}

// Folding the case comes first so that small letters reach the look-alike rules: 'l' becomes 'L',
// then '1'. A character outside the alphabet, such as 'U', gives -1.
int letterValue(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int i = 0; i < 32; ++i)
    if (kAlphabet[i] == c) return i;
  return -1;
}

// The result keeps headline and advice as views, so pass text that outlives it, such as a literal.
ProgressDecode refused(std::string_view headline, std::string_view advice) {
  return {std::nullopt, headline, advice,
          std::string(headline) + ". " + std::string(advice) + ". " + std::string(kNothingChanged) +
              "."};
}
ProgressDecode wrong() {
  return refused("That progress code is not right", "A letter is wrong, missing or extra");
}

}  // namespace

Progress readProgress(const platform::PreferenceStore& store) {
  Progress p;
  for (const Key& k : kKeys) p.*k.field = store.getInt(k.name, k.fallback);
  if (p.playerCountry < 1 || p.playerCountry > 15) p.playerCountry = 0;
  // A stored 2 becomes 1 here; left alone, the range check below would turn it into 0.
  p.ratings = store.hasKey("Ratings") && store.getInt("Ratings") > 0 ? 1 : 0;
  // Never below 0 in play; a value outside what a code carries is taken as none.
  for (const Key& k : kKeys)
    if (p.*k.field < k.min || p.*k.field > k.max) p.*k.field = k.fallback;
  return p;
}

void writeProgress(platform::PreferenceStore& store, const Progress& progress) {
  for (const Key& k : kKeys) store.setInt(k.name, progress.*k.field);
  store.flush();
}

std::string encodeProgress(const Progress& progress) {
  std::vector<std::uint8_t> bytes{kVersion};
  for (const Key& k : kKeys) {
    // A negative value is written as 0, since the unsigned conversion would make it huge.
    auto v = std::uint32_t(progress.*k.field < 0 ? 0 : progress.*k.field);
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02
    // in hex. The test comes last so that 0 still takes one byte.
    do {
      bytes.push_back(std::uint8_t((v & 0x7f) | (v > 0x7f ? 0x80 : 0)));
      v >>= 7;
    } while (v);
  }
  const std::uint32_t sum = checksum(bytes, bytes.size());
  for (int i = kChecksumBytes - 1; i >= 0; --i) bytes.push_back(std::uint8_t(sum >> (8 * i)));
  std::string letters;
  std::uint32_t acc = 0;
  int bits = 0;
  for (const std::uint8_t b : bytes) {
    acc = (acc << 8) | b, bits += 8;
    while (bits >= 5) letters += kAlphabet[(acc >> (bits - 5)) & 31], bits -= 5;
  }
  // The last letter is filled up with zero bits. Eleven bytes are 88 bits: 17 full letters, then
  // one holding 3 bits and 2 of padding.
  if (bits > 0) letters += kAlphabet[(acc << (5 - bits)) & 31];
  std::string out;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += '-';
    out += letters[i];
  }
  return out;
}

ProgressDecode decodeProgress(std::string_view code) {
  std::vector<std::uint8_t> bytes;
  std::uint32_t acc = 0;
  int bits = 0, letters = 0;
  for (const char c : code) {
    if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
    const int v = letterValue(c);
    if (v < 0) return wrong();
    ++letters;
    acc = (acc << 5) | std::uint32_t(v), bits += 5;
    if (bits >= 8) bytes.push_back(std::uint8_t(acc >> (bits - 8))), bits -= 8;
    // Drops the bits just stored, so at the end acc holds nothing but the padding.
    acc &= (1u << bits) - 1;
  }
  if (letters == 0)
    return refused("No progress code was given", "Copy the code on your other device");
  // What is left over is the padding of the last letter: zero bits, fewer than a byte's.
  if (acc != 0 || bytes.size() < 1 + kKeys.size() + kChecksumBytes) return wrong();
  const std::size_t body = bytes.size() - kChecksumBytes;
  std::uint32_t sum = 0;
  for (std::size_t i = body; i < bytes.size(); ++i) sum = (sum << 8) | bytes[i];
  if (sum != checksum(bytes, body)) return wrong();
  // Tested after the checksum, so a mistyped first letter is reported as a mistake and not as a
  // newer version.
  if (bytes[0] != kVersion)
    return refused("That code comes from a newer Dragflick", "Update this one first");
  Progress p;
  std::size_t at = 1;
  for (const Key& k : kKeys) {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      // A value may not run into the checksum nor take more than five bytes, which is enough for
      // 32 bits.
      if (at >= body || shift > 28) return wrong();
      const std::uint8_t b = bytes[at++];
      v |= std::uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    // Compared in 64 bits, before the narrowing to int could change the value.
    if (v < std::uint64_t(k.min) || v > std::uint64_t(k.max)) return wrong();
    p.*k.field = int(v);
  }
  // Every byte before the checksum must belong to a value.
  if (at != body) return wrong();
  return {p, {}, {}, {}};
}

}  // namespace session
