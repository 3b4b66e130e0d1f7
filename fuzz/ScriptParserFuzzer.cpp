// The script parser on arbitrary text: it must never crash, hang or run out of memory, and
// what it reports must be coherent: an error names a line of the text, commands come in
// line order, and every value a command carries lies inside the limits the runner trusts.
// A script that parses and runs at most kRunFrames frames is then run against the game
// (output discarded): odd field paths, labels, keys and values must come back as an exit
// status, never as a crash.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "session/Script.h"
#include "session/ScriptRunner.h"

namespace {

constexpr std::uint64_t kRunFrames = 600;

[[noreturn]] void broken(const char* what, int line) {
  std::fprintf(stderr, "script parser: %s (line %d)\n", what, line);
  std::abort();
}

int lineCount(std::string_view text) {
  int n = 1;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const session::ParsedScript parsed = session::parseScript(text);
  const int lines = lineCount(text);
  if (parsed.error) {
    const int at = parsed.error->line;
    if (at < 1 || at > lines) broken("the error names a line outside the text", at);
    if (parsed.error->message.empty()) broken("an error without a message", at);
  }
  int last = 0;
  using K = session::Command::Kind;
  for (const session::Command& c : parsed.commands) {
    if (c.line <= last || c.line > lines) broken("commands out of line order", c.line);
    last = c.line;
    switch (c.kind) {
      case K::Frames:
      case K::Until:
        if (c.count > session::kMaxFrames) broken("a frame count above the limit", c.line);
        break;
      case K::Press:
      case K::Move:
      case K::Release:
        if (!std::isfinite(c.x0) || !std::isfinite(c.y0)) broken("a non-finite point", c.line);
        break;
      case K::Drag:
        if (!std::isfinite(c.x0) || !std::isfinite(c.y0) || !std::isfinite(c.x1) ||
            !std::isfinite(c.y1))
          broken("a non-finite drag", c.line);
        if (c.moves < 1 || c.moves > session::kMaxDragMoves)
          broken("a drag move count outside the limits", c.line);
        break;
      case K::Tap:
      case K::ExpectTappable:
      case K::ExpectUntappable:
      case K::Pref:
      case K::Screenshot:
        if (c.text.empty()) broken("an empty label, key or path", c.line);
        break;
      default:
        break;
    }
  }
  // Parsing is a pure function: the same text gives the same result.
  const session::ParsedScript again = session::parseScript(text);
  if (again.commands.size() != parsed.commands.size() || again.ok() != parsed.ok())
    broken("parsing the same text twice differs", last);

  if (!parsed.ok()) return 0;
  std::uint64_t frames = 0;
  for (const session::Command& c : parsed.commands) {
    if (c.kind == K::Frames || c.kind == K::Until) frames += c.count + 1;
    if (c.kind == K::Drag) frames += std::uint64_t(c.moves) + 2;
    if (c.kind == K::Tap) frames += 1;
  }
  if (frames > kRunFrames) return 0;
  std::ostringstream out, err;
  session::SessionOptions options;
  options.eventLog = &out;
  const int status = session::runScript(parsed, options, err);
  if (status != session::kExitOk && status != session::kExitFailed &&
      status != session::kExitScriptError)
    broken("the runner gave an exit status outside 0, 1 and 2", 0);
  if (status == session::kExitScriptError && err.str().empty())
    broken("a script error without a message", 0);
  return 0;
}
