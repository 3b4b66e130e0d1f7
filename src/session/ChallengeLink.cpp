/*
 * Turns a recorded match into a link's fragment and back, and works out the date, seed and
 * difficulty of a daily challenge. Going out, makeChallengeLink writes the match fields and
 * packScript's bytes into one body, compresses it, wraps it in a header and checksum, and encodes
 * the whole as text. readChallengeLink undoes those steps from the outside in and hands over a
 * script only once parseScript accepts it. Writer and reader share no description of the format,
 * so field order, op codes and the delta state in Axis must change on both sides together.
 */
#include "session/ChallengeLink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Checksum.h"
#include "session/Script.h"

namespace session {

namespace {

// The sealed bytes: "DF", the version, the whole length, the unpacked body's length, the
// compressed body, then the CRC-32 of everything before it (four bytes, low first).
constexpr char kMagic[2] = {'D', 'F'};
constexpr std::size_t kMaxBody = 1 << 20;  // far above any match; a bomb is refused

// Seven bits go in each byte, lowest first, and the top bit says another byte follows. 300 becomes
// 0xAC 0x02, and 0 still takes one byte.
void putVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out += char((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += char(v);
}

// Reads a view it does not own, so the bytes must outlive it. A read past the end gives 0 and
// clears ok, which no later read sets again, so a caller can read several fields and test ok once.
struct Reader {
  std::string_view in;
  std::size_t at = 0;
  bool ok = true;
  std::uint8_t byte() {
    if (at >= in.size()) return ok = false, 0;
    return std::uint8_t(in[at++]);
  }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Allows ten bytes at most; a tenth that still has its top bit set fails. At the end of input
    // byte() gives 0, which ends the loop with ok already false.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      v |= std::uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  float real() {
    std::uint32_t bits = 0;
    // Built by shifts, low byte first as in putReal, so the stored form does not depend on the
    // machine's byte order.
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(byte()) << (8 * i);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  bool done() const { return at == in.size(); }
};

void putReal(std::string& out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) out += char((bits >> (8 * i)) & 0xFF);
}

// Moves the sign into the lowest bit so that small changes either way stay small numbers: 0, -1,
// 1, -2 become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
  return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}
std::int64_t unzigzag(std::uint64_t v) {
  return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
}

// Script lines, one code each in the low four bits of an op byte; the high four bits hold
// the frames run before it (15: a varint follows), so a touch and the wait before it are
// one byte.
enum Code : std::uint8_t {
  // These values are stored in links, so renumbering one would misread links already made. New
  // codes go at the end, where 12 to 15 are still free.
  kFramesOnly,
  kPress,
  kMove,
  kRelease,
  kSeed,
  kPref,
  kScreen,
  kAdsReady,
  kAdsOutcome,
  kAdsHold,
  kAdsEnd,
  kCancel,
};

// Touches land on an eighth of a reference pixel (the window and the page put them there),
// so a coordinate is the change from the last one in eighths; anything else is kept whole.
constexpr float kGrid = 8;
// Each coordinate has its own instance. Packing and unpacking both start from last = 0 and must
// update it at the same points, or each later coordinate would be off.
struct Axis {
  std::int64_t last = 0;
  void put(std::string& out, float v) {
    const float q = v * kGrid;
    // Below 2^24 a float holds each whole number exactly, so get() returns the same value. NaN and
    // infinity fail this test and are stored whole.
    if (std::isfinite(q) && q == std::round(q) && std::fabs(q) < float(1 << 24)) {
      const auto n = std::int64_t(q);
      // The shift leaves the lowest bit clear, which marks a delta. Going from 10 to 10.5 is 80 to
      // 84 eighths: a change of 4, zigzag 8, written as 16. Changes of -32 to 31 eighths fit in
      // one byte.
      putVarint(out, zigzag(n - last) << 1);
      last = n;
    } else {
      // Deltas are even, so 1 can stand for "four raw bytes follow". last is left alone here and
      // in get(), so the next delta still counts from the last grid value.
      out += char(1);
      putReal(out, v);
    }
  }
  float get(Reader& r) {
    const std::uint64_t v = r.varint();
    if (v == 1) return r.real();
    if (v & 1) return r.ok = false, 0.0f;
    last += unzigzag(v >> 1);
    return float(last) / kGrid;
  }
};

const char* outcomeName(platform::VideoResult r) {
  return platform::toString(r);
}
// The bound is tested before the cast, and r keeps its old value when the byte is refused.
bool outcomeFrom(std::uint8_t v, platform::VideoResult& r) {
  if (v > 2) return false;
  r = platform::VideoResult(v);
  return true;
}
// Indexed by the low two bits of the ads byte, so the order is part of the link format.
const char* kSlots[] = {"rewarded", "skippable", "interstitial"};

}  // namespace

// When this returns false, out may hold old or half-written bytes and must not be used.
bool packScript(std::string_view script, std::string& out, std::string& error) {
  const ParsedScript parsed = parseScript(script);
  if (!parsed.ok()) {
    error = "the recording does not read back: " + parsed.error->text();
    return false;
  }
  out.clear();
  // Frames not yet written. Neighbouring frames lines add up here until the next op carries them,
  // so they come back merged.
  std::uint64_t pending = 0;
  Axis x, y;
  auto op = [&](Code code) {
    const std::uint64_t run = pending;
    pending = 0;
    // Three frames and then a move give the single byte 0x32. Twenty frames before a press give
    // 0xF1 and then 5; exactly fifteen give 0xF1 and then 0. The extra count must come before the
    // event's own data, because unpackScript reads it first.
    out += char(code | (std::min<std::uint64_t>(run, 15) << 4));
    if (run >= 15) putVarint(out, run - 15);
  };
  using K = Command::Kind;
  for (const Command& c : parsed.commands) {
    switch (c.kind) {
      case K::Frames:
        pending += c.count;
        break;
      case K::Press:
      case K::Move:
      case K::Release:
      case K::Cancel:
        op(c.kind == K::Press    ? kPress
           : c.kind == K::Move   ? kMove
           : c.kind == K::Cancel ? kCancel
                                 : kRelease);
        x.put(out, c.x0);
        y.put(out, c.y0);
        break;
      case K::Seed:
        op(kSeed);
        putVarint(out, c.count);
        break;
      case K::Pref:
        // The key's length is stored in a single byte, hence the limit.
        if (c.text.size() > 255) return error = "a preference key is too long", false;
        op(kPref);
        out += char(c.text.size());
        out += c.text;
        putVarint(out, zigzag(c.prefValue));
        break;
      case K::Screen:
        op(kScreen);
        for (float v : {c.x0, c.y0, c.safe.left, c.safe.right, c.safe.bottom, c.safe.top})
          putReal(out, v);
        break;
      case K::AdsReady:
        op(kAdsReady);
        // The slot sits in the low two bits and readiness in the third: slot 1 when ready is 5,
        // which unpackScript writes as "ads skippable ready".
        out += char(int(c.slot) | (c.ready ? 4 : 0));
        break;
      case K::AdsOutcome:
      case K::AdsEnd:
        op(c.kind == K::AdsOutcome ? kAdsOutcome : kAdsEnd);
        out += char(int(c.outcome));
        break;
      case K::AdsHold:
        op(kAdsHold);
        break;
      default:
        error = "line " + std::to_string(c.line) + " is not a recorded line";
        return false;
    }
  }
  // Without this op, a wait after the last event would be lost and the replay would end too early.
  if (pending) op(kFramesOnly);
  return true;
}

// Writes the script's lines as it reads them, so on false the text may hold lines from before the
// bad byte.
bool unpackScript(std::string_view bytes, std::string& script) {
  Reader r{bytes};
  Axis x, y;
  script.clear();
  auto frames = [&](std::uint64_t n) {
    // A run longer than kMaxFrames becomes several lines with the same total, and a run of zero
    // writes no line.
    for (; n > 0;) {
      const std::uint64_t k = n < kMaxFrames ? n : kMaxFrames;
      script += "frames " + std::to_string(k) + '\n';
      n -= k;
    }
  };
  while (r.ok && !r.done()) {
    const std::uint8_t b = r.byte();
    std::uint64_t run = b >> 4;
    if (run == 15) run += r.varint();
    // Tested before frames() so that a broken or huge count writes no lines.
    if (!r.ok || run > (std::uint64_t(1) << 40)) return false;
    frames(run);
    switch (Code(b & 0x0F)) {
      case kFramesOnly:
        break;
      case kPress:
      case kMove:
      case kRelease:
      case kCancel: {
        const int code = b & 0x0F;
        const char* name = code == kPress    ? "press "
                           : code == kMove   ? "move "
                           : code == kCancel ? "cancel "
                                             : "release ";
        // Separate initialisers run in order, so x is read before y, as packScript wrote them. Two
        // reads inside one expression would have no fixed order.
        const float px = x.get(r), py = y.get(r);
        script += name + formatCoordinate(px) + ' ' + formatCoordinate(py) + '\n';
        break;
      }
      case kSeed:
        script += "seed " + std::to_string(r.varint()) + '\n';
        break;
      case kPref: {
        const std::size_t n = r.byte();
        // substr would quietly return a shorter key, so a length beyond the remaining bytes is
        // refused here.
        if (r.at + n > bytes.size()) return false;
        const std::string key(bytes.substr(r.at, n));
        r.at += n;
        const std::int64_t v = unzigzag(r.varint());
        if (v < INT32_MIN || v > INT32_MAX) return false;
        script += "pref " + quoteIfNeeded(key) + ' ' + std::to_string(v) + '\n';
        break;
      }
      case kScreen: {
        std::string line = "screen";
        for (int i = 0; i < 6; ++i) line += ' ' + formatCoordinate(r.real());
        script += line + '\n';
        break;
      }
      case kAdsReady: {
        const std::uint8_t v = r.byte();
        // A low pair of 3 would index past kSlots, and values above 7 carry bits packScript does
        // not set.
        if ((v & 3) > 2 || v > 7) return false;
        script += std::string("ads ") + kSlots[v & 3] + ((v & 4) ? " ready\n" : " none\n");
        break;
      }
      case kAdsOutcome:
      case kAdsEnd: {
        platform::VideoResult o;
        if (!outcomeFrom(r.byte(), o)) return false;
        script += std::string((b & 0x0F) == kAdsEnd ? "ads end " : "ads outcome ") +
                  outcomeName(o) + '\n';
        break;
      }
      case kAdsHold:
        script += "ads outcome held\n";
        break;
      default:
        return false;
    }
  }
  // Bytes that run out inside the last op may still have added a line made from zeros, so the
  // caller must heed this result.
  return r.ok;
}

// LZSS: a flag byte for each eight items; a set bit is a copy of 3 to 18 bytes from up to
// 4095 bytes back (two bytes: offset, length), a clear one a literal byte. Touches repeat
// (a swipe is the same steps each time), and those repeats fold into copies.
std::string compress(std::string_view in) {
  // The limits follow from the two-byte form: twelve bits of offset reach 4095, and four bits of
  // length hold 0 to 15, meaning 3 to 18. A two-byte match would save nothing over two literals.
  constexpr std::size_t kWindow = 4095, kMin = 3, kMax = 18;
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    // The flag byte is reserved before its items are known and filled in as copies are chosen. Its
    // index is kept because out may move as it grows.
    const std::size_t flagAt = out.size();
    out += '\0';
    for (int item = 0; item < 8 && i < in.size(); ++item) {
      std::size_t best = 0, bestOffset = 0;
      const std::size_t from = i > kWindow ? i - kWindow : 0;
      // Tries each start in the window, farthest first, and a nearer one wins only if longer. A
      // match may run on into the bytes being packed: "aaaaaa" becomes a literal and a copy of 5
      // from offset 1.
      for (std::size_t j = from; j < i; ++j) {
        std::size_t n = 0;
        while (n < kMax && i + n < in.size() && in[j + n] == in[i + n]) ++n;
        if (n > best) best = n, bestOffset = i - j;
      }
      if (best >= kMin) {
        out[flagAt] = char(out[flagAt] | (1 << item));
        out += char(bestOffset & 0xFF);
        // The offset's top four bits share this byte with the length: offset 300 and length 5 give
        // 0x2C, 0x12.
        out += char(((bestOffset >> 8) << 4) | (best - kMin));
        i += best;
      } else {
        out += in[i++];
      }
    }
  }
  return out;
}

// size is the exact length expected, so a shorter result fails as well as a longer one.
bool decompress(std::string_view in, std::size_t size, std::string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < in.size()) {
    const auto flags = std::uint8_t(in[i++]);
    for (int item = 0; item < 8 && i < in.size(); ++item) {
      if (!(flags & (1 << item))) {
        out += in[i++];
      } else {
        if (i + 1 >= in.size()) return false;
        const std::size_t offset =
            std::uint8_t(in[i]) | (std::size_t(std::uint8_t(in[i + 1]) >> 4) << 8);
        const std::size_t n = (std::uint8_t(in[i + 1]) & 0x0F) + 3;
        i += 2;
        // An offset of 0 or one reaching before the start of the output has nothing to copy from.
        if (offset == 0 || offset > out.size()) return false;
        // Goes byte by byte because a copy may read what it has just written; offset 1 repeats the
        // last byte n times.
        for (std::size_t k = 0; k < n; ++k) out += out[out.size() - offset];
      }
      // Tested after each item, so out passes size by at most 18 bytes before the work stops.
      if (out.size() > size) return false;
    }
  }
  return out.size() == size;
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64url(std::string_view in) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : in) {
    acc = (acc << 8) | c, bits += 8;
    while (bits >= 6) out += kAlphabet[(acc >> (bits -= 6)) & 63];
  }
  // Fills the leftover bits with zeros and adds no padding character: one byte gives two
  // characters, two give three, three give four.
  if (bits) out += kAlphabet[(acc << (6 - bits)) & 63];
  return out;
}

// False on a character outside the alphabet; a length no encoding has means it was cut.
enum class Decoded { Ok, SpareBits, BadCharacter, BadLength };
Decoded unbase64url(std::string_view in, std::string& out) {
  out.clear();
  // Whole encodings leave a remainder of 0, 2 or 3 characters, so 1 can only come from missing or
  // extra text.
  if (in.size() % 4 == 1) return Decoded::BadLength;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    // strchr also finds the string's terminating zero, so a zero character has to be ruled out
    // first.
    const char* p = c ? std::strchr(kAlphabet, c) : nullptr;
    if (!p) return Decoded::BadCharacter;
    acc = (acc << 6) | std::uint32_t(p - kAlphabet), bits += 6;
    if (bits >= 8) out += char((acc >> (bits -= 8)) & 0xFF);
  }
  // The last character's spare bits are zero in every whole link made.
  return acc & ((1u << bits) - 1) ? Decoded::SpareBits : Decoded::Ok;
}

}  // namespace

std::string LinkError::headline() const {
  switch (kind) {
    case Kind::NotALink:
      return "Not a Dragflick challenge link";
    case Kind::Cut:
      return "This challenge link is cut short";
    case Kind::Altered:
      return "This challenge link was changed";
    case Kind::Newer:
      return "This challenge comes from a newer Dragflick";
    case Kind::Unreadable:
      return "This challenge link cannot be read";
  }
  return {};
}

std::string LinkError::advice() const {
  switch (kind) {
    case Kind::NotALink:
      return "Open a link a friend made with Challenge a friend.";
    case Kind::Cut:
      return "Ask your friend to send all of it.";
    case Kind::Altered:
      return "It was altered after it was made, so it cannot be played.";
    case Kind::Newer:
      return "Update the game to play it.";
    case Kind::Unreadable:
      return "Ask your friend to send it again.";
  }
  return {};
}

std::string LinkError::message() const {
  return headline() + ". " + advice();
}

std::string makeChallengeLink(const Challenge& c, std::string_view site, std::string& error) {
  std::string body;
  // The fields carry no tags, so readChallengeLink must read them in this same order. The script
  // takes the rest of the body and needs no length.
  body += char(c.kind);
  putVarint(body, std::uint64_t(c.date));
  body += char(c.tournamentType);
  body += char(c.tournamentLevel);
  putVarint(body, c.startFrame);
  // A negative score cast to unsigned would become a huge number, so it is written as 0.
  putVarint(body, std::uint64_t(std::max(0, c.claimedScore)));
  putVarint(body, std::uint64_t(std::max(0, c.claimedAgainst)));
  std::string script;
  if (!packScript(c.script, script, error)) return {};
  body += script;
  const std::string packed = compress(body);
  std::string tail;
  putVarint(tail, body.size());
  tail += packed;
  std::string sealed(kMagic, 2);
  sealed += char(kChallengeVersion);
  // The whole length, so a link cut at any byte says so rather than "altered".
  std::size_t total = sealed.size() + tail.size() + 4;
  // The length counts its own bytes, so it is recomputed until it agrees with itself. With a
  // 120-byte tail it starts at 127, which needs one byte and makes 128; that needs two and makes
  // 129, which holds.
  for (std::string len;;) {
    len.clear();
    putVarint(len, total);
    if (sealed.size() + len.size() + tail.size() + 4 == total) {
      sealed += len;
      break;
    }
    total = sealed.size() + len.size() + tail.size() + 4;
  }
  sealed += tail;
  // Taken once the length is in place, so the checksum covers the header too.
  const std::uint32_t crc = platform::crc32(sealed);
  for (int i = 0; i < 4; ++i) sealed += char((crc >> (8 * i)) & 0xFF);
  std::string link(site);
  // The marker brings its own '#', so a fragment already in the page's address has to go first.
  if (const std::size_t hash = link.find('#'); hash != std::string::npos) link.resize(hash);
  return link + std::string(kChallengeMarker) + base64url(sealed);
}

std::optional<Challenge> readChallengeLink(std::string_view link, LinkError& error) {
  auto fail = [&](LinkError::Kind k) {
    error.kind = k;
    return std::nullopt;
  };
  // Chat apps wrap links in spaces, brackets or quotes.
  while (!link.empty() && std::strchr(" \t\r\n<>\"'()", link.back())) link.remove_suffix(1);
  // Text before the marker is ignored, which is why a whole link and a bare fragment both work.
  const std::size_t at = link.find(kChallengeMarker);
  if (at == std::string_view::npos) return fail(LinkError::Kind::NotALink);
  std::string sealed;
  const Decoded decoded = unbase64url(link.substr(at + kChallengeMarker.size()), sealed);
  if (decoded == Decoded::BadCharacter) return fail(LinkError::Kind::Altered);
  if (decoded == Decoded::BadLength) return fail(LinkError::Kind::Cut);
  // Compares only as many bytes as arrived, so a link cut after "D" passes here and is reported as
  // cut just below.
  if (std::string_view(sealed).substr(0, 2) != std::string_view(kMagic, 2).substr(0, sealed.size()))
    return fail(LinkError::Kind::NotALink);
  if (sealed.size() < 3) return fail(LinkError::Kind::Cut);
  const int version = std::uint8_t(sealed[2]);
  // Judged before the length and checksum, since a newer version may lay out the rest differently.
  if (version > kChallengeVersion) return fail(LinkError::Kind::Newer);
  if (version < 1) return fail(LinkError::Kind::Altered);
  Reader r{sealed, 3};
  const std::uint64_t total = r.varint();
  if (!r.ok) return fail(LinkError::Kind::Cut);
  if (sealed.size() < total) return fail(LinkError::Kind::Cut);
  // Stray spare bits are reported only here because a link cut in mid-byte often has them too, and
  // the length test has already named that one cut.
  if (sealed.size() > total || decoded == Decoded::SpareBits) return fail(LinkError::Kind::Altered);
  const std::string_view content = std::string_view(sealed).substr(0, sealed.size() - 4);
  std::uint32_t crc = 0;
  for (int i = 0; i < 4; ++i)
    crc |= std::uint32_t(std::uint8_t(sealed[content.size() + i])) << (8 * i);
  if (platform::crc32(content) != crc) return fail(LinkError::Kind::Altered);
  // Only the view shrinks and the position stays, so the next reads cannot run into the checksum.
  r.in = content;
  const std::uint64_t size = r.varint();
  std::string body;
  if (!r.ok || size > kMaxBody || !decompress(content.substr(r.at), size, body))
    return fail(LinkError::Kind::Unreadable);
  Reader b{body};
  Challenge c;
  const std::uint8_t kind = b.byte();
  c.date = int(b.varint());
  c.tournamentType = b.byte();
  c.tournamentLevel = b.byte();
  c.startFrame = b.varint();
  // Capped before the narrowing to int, so a huge number reads as 999 and not as a negative score.
  c.claimedScore = int(std::min<std::uint64_t>(b.varint(), 999));
  c.claimedAgainst = int(std::min<std::uint64_t>(b.varint(), 999));
  // One test covers all the reads above, because a failed read leaves ok false. The kind is
  // checked before it is cast to the enum.
  if (!b.ok || kind > 1 || c.date < 0 || c.date > 99991231)
    return fail(LinkError::Kind::Unreadable);
  c.kind = Challenge::Kind(kind);
  if (!unpackScript(std::string_view(body).substr(b.at), c.script) || !parseScript(c.script).ok())
    return fail(LinkError::Kind::Unreadable);
  return c;
}

// Dates (the proleptic Gregorian calendar, as every clock's UTC date).
int daysFromDate(int yyyymmdd) {
  int y = yyyymmdd / 10000;
  const int m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
  // Counts years from March, so January and February belong to the year before and the leap day
  // comes last.
  y -= m <= 2;
  // Eras are 400 years, or 146097 days, long. The adjustment makes the division round down for
  // negative years.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Five months from March span 153 days, which gives each month's start without a table. For
  // 2027-01-04 the month index is 10, its start is 306 and the day of the year is 309.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The last constant puts 1970-01-01 at 0; 2027-01-04 comes out as 20822.
  return era * 146097 + doe - 719468;
}

int dateFromDays(int days) {
  const int z = days + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // Takes out the leap days passed so far before dividing by 365; the last term keeps an era's
  // final day in year 399.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  const int y = yoe + era * 400 + (m <= 2);
  return y * 10000 + m * 100 + d;
}

bool parseDate(std::string_view text, int& out) {
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      digits += c;
    else if (!(c == '-' && (i == 4 || i == 7) && text.size() == 10))
      return false;
  }
  // With ten characters, eight digits can only be reached if both dashes are there. The count also
  // keeps stoi within an int.
  if (digits.size() != 8) return false;
  const int v = std::stoi(digits);
  // An impossible day comes back as another date, here 2027-03-02, and so fails the comparison.
  if (v / 10000 < 2000 || dateFromDays(daysFromDate(v)) != v) return false;  // 2027-02-30
  out = v;
  return true;
}

std::string formatDate(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", v / 10000, v / 100 % 100, v % 100);
  return buf;
}

// Changing a constant here would give each date a new seed, and players on different builds would
// no longer share a daily.
std::uint32_t dailySeed(int yyyymmdd) {
  // splitmix64 of the day number: neighbouring days share nothing.
  std::uint64_t z = std::uint64_t(daysFromDate(yyyymmdd)) + 0x9E3779B97F4A7C15ull * 0x44464C;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return std::uint32_t(z) | 1u;  // never 0: the page reads 0 as "no seed given"
}

int dailyFriendlyCount(std::uint32_t seed) {
  // Three days in ten very easy, four easy, three medium (the friendly counts 0, 2 and 5
  // that give those levels): the challenge is winnable most days and a test on some.
  const std::uint32_t d = (seed >> 8) % 10;
  // The shift above drops the low byte with its forced 1 bit; an odd seed taken modulo 10 directly
  // could only give odd digits.
  return d < 3 ? 0 : d < 7 ? 2 : 5;
}

}  // namespace session
