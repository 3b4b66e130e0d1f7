/*
 * Plays out ads, usage events and link requests locally, as engine events and log lines. A video
 * runs from show(placement) to finish() by way of update(), or of end() and then deliverEnd();
 * finish() clears the on-screen state and tells the listener. Interstitials share showing_ with
 * videos, so at most one ad is up, and interstitial_ tells finish() which kind it closes.
 */
#include "platform/Services.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/Engine.h"

namespace platform {

const char* toString(VideoResult r) {
  switch (r) {
    case VideoResult::Finished:
      return "finished";
    case VideoResult::Skipped:
      return "skipped";
    case VideoResult::Failed:
      return "failed";
  }
  return "failed";
}

// Local ad network --------------------------------------------------------------------

void LocalAdNetwork::initialize(std::string_view /*gameId*/, bool /*testMode*/) {
  initialized_ = true;
  placement_.reserve(32);
}

bool LocalAdNetwork::isReady(std::string_view placement) const {
  if (heldOnScreen()) return false;
  if (placement == "rewardedVideo") return rewardedReady;
  if (placement == "video") return skippableReady;
  return false;
}

void LocalAdNetwork::show(std::string_view placement) {
  std::string what = "show ";
  what += placement;
  engine_.emit("ad", EventField::str("value", what));
  if (showing_) {
    engine_.log().warning("an ad is already showing; request ignored");
    return;
  }
  // Must come before showing_ is set: with held on, isReady() is false once an ad is on screen, so
  // every held video would end as failed.
  failShown_ = !isReady(placement);
  showing_ = true, interstitial_ = false;
  placement_.assign(placement.data(), placement.size());
  endsAt_ = engine_.clock().unscaledTime() + kVideoSeconds;
  if (listener_) listener_->onVideoStart(placement_);
}

void LocalAdNetwork::update() {
  // Real time: the game is usually frozen while a video plays.
  if (held || !showing_ || engine_.clock().unscaledTime() + 1e-4f < endsAt_) return;
  // nextOutcome is read now, not in show(), so a change made while the video plays still counts.
  finish(nextOutcome);
}

bool LocalAdNetwork::end(VideoResult result) {
  if (!showing_) return false;
  // Only recorded here; a second call before deliverEnd() replaces the first result.
  endDue_ = true, endResult_ = result;
  return true;
}

void LocalAdNetwork::deliverEnd() {
  if (!endDue_) return;
  endDue_ = false;
  if (showing_) finish(endResult_);
}

void LocalAdNetwork::finish(VideoResult result) {
  // Cleared before the listener runs, so onVideoFinish() can show another ad without being
  // refused. Clearing endDue_ drops an end() still waiting when update() finishes first; it would
  // otherwise close the next ad.
  showing_ = false;
  endDue_ = false;
  if (interstitial_) return;  // nothing to report: interstitials have no listener
  // An unready placement overrides the result: Finished for "video" is then reported as "failed
  // video".
  const VideoResult r = failShown_ ? VideoResult::Failed : result;
  std::string placement = placement_;  // the listener may show another
  engine_.emit("ad", EventField::str("value", std::string(toString(r)) + ' ' + placement));
  if (listener_) listener_->onVideoFinish(placement, r);
}

void LocalAdNetwork::load(std::string_view /*placementId*/) {}

void LocalAdNetwork::show() {
  engine_.emit("ad", EventField::str("value", "show interstitial"));
  // Unheld, an interstitial is over at once; held, it stays until end().
  if (!held || showing_) return;
  showing_ = true, interstitial_ = true, failShown_ = false;
  placement_.assign("interstitial");
}

// Local analytics ---------------------------------------------------------------------

namespace {
std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}
}  // namespace

void LocalAnalytics::customEvent(std::string_view name) {
  engine_.emit("analytics", EventField::str("name", name));
  if (filePath.empty()) return;
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  char stamp[32] = "";
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string line = "{\"time\":" + jsonString(stamp) + ",\"name\":" + jsonString(name) + "}\n";
  std::FILE* f = std::fopen(filePath.c_str(), "a");
  bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  // Buffered bytes may be written only at fclose(), so its failure also counts as a failed append.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) engine_.log().warning("could not append to the usage-statistics file");
}

// Link opener -------------------------------------------------------------------------

// Never a shell: the link is only reported. A windowed backend opens it through its
// platform's own call, which takes the URL as data.
void LoggingLinkOpener::open(std::string_view url) {
  engine_.log().info(url);
}

}  // namespace platform
