/*
 * Replays a parsed script into a Session one frame at a time. step() has applyUntilFrame() carry
 * out commands until one of them leaves a count in framesLeft_, then spends one of those frames on
 * the session. Ad lines are also handed, as their original text, to the session's own recorder.
 */
#include "session/Playback.h"

namespace session {

Playback::Playback(Session& session, std::string_view script)
    : session_(session), text_(script), script_(parseScript(text_)) {
  // A script with an error plays nothing: parseScript still returns the commands before the bad
  // line, and they are dropped here.
  if (!script_.ok()) script_.commands.clear();
  for (std::size_t at = 0; at < text_.size();) {
    const std::size_t nl = text_.find('\n', at);
    const std::size_t end = nl == std::string::npos ? text_.size() : nl;
    // Each entry is a view into text_, so text_ must stay unchanged. The split matches the line
    // count in parseScript, which makes line n the entry n - 1.
    lines_.emplace_back(text_.data() + at, end - at);
    at = end + 1;
  }
}

bool Playback::applyUntilFrame() {
  using K = Command::Kind;
  platform::Engine& engine = session_.engine();
  // `frames 0` leaves the count at 0, so the loop simply goes on to the next command.
  while (framesLeft_ == 0) {
    if (next_ >= script_.commands.size()) return false;
    const Command& c = script_.commands[next_++];
    // The session's own recording goes on from the one played into it.
    if (c.kind >= K::AdsReady && c.kind <= K::AdsEnd && c.line >= 1 &&
        std::size_t(c.line) <= lines_.size())
      session_.recorder().command(lines_[std::size_t(c.line) - 1]);
    switch (c.kind) {
      case K::Seed:
        // Once the session is built a seed line has no effect.
        if (!session_.built()) engine.random().reseed(c.count);
        break;
      case K::Pref:
        engine.prefs().setInt(c.text, c.prefValue);
        if (session_.built()) session_.recorder().pref(c.text, c.prefValue);
        break;
      case K::Frames:
        session_.build();  // the seed and the starting preferences come before
        framesLeft_ = c.count;
        break;
      case K::Press:
      case K::Move:
      case K::Release:
      case K::Cancel:
        session_.build();
        session_.pointer({c.kind == K::Press    ? platform::PointerEvent::Press
                          : c.kind == K::Move   ? platform::PointerEvent::Move
                          : c.kind == K::Cancel ? platform::PointerEvent::Cancel
                                                : platform::PointerEvent::Release,
                          {c.x0, c.y0}});
        break;
      case K::Screen:
        session_.setScreen({c.x0, c.y0}, c.safe);
        break;
      case K::AdsReady:
        (c.slot == AdSlot::Rewarded    ? engine.localAds().rewardedReady
         : c.slot == AdSlot::Skippable ? engine.localAds().skippableReady
                                       : engine.localAds().interstitialReady) = c.ready;
        break;
      case K::AdsOutcome:
        engine.localAds().nextOutcome = c.outcome;
        break;
      case K::AdsHold:
        engine.localAds().held = true;
        break;
      case K::AdsEnd:
        engine.localAds().end(c.outcome);
        break;
      default:
        break;
    }
  }
  return true;
}

bool Playback::step() {
  if (!applyUntilFrame()) return false;
  // applyUntilFrame() returns true only with a count above 0, so this cannot wrap.
  --framesLeft_;
  session_.step();
  return true;
}

void Playback::runTo(std::uint64_t frame) {
  while (session_.engine().frame() < frame && step()) {
  }
}

}  // namespace session
