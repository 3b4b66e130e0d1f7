#include "content/Poses.h"

#include <algorithm>
#include <cmath>

namespace content::pose {

namespace {
constexpr float kRadians = 3.14159265f / 180;
}

namespace {

// Adds one track of `keys`, for the part at `part` under `root` ("" = the root itself).
template <class Value>
void addTrack(std::vector<platform::AnimTrack>& tracks, const std::string& root, const char* part,
              platform::AnimProperty property, const Keys& keys, Value value) {
  std::vector<platform::AnimKey> k;
  for (const auto& [t, f] : keys) k.push_back({t, value(f)});
  std::string path = root;
  if (*part) path = root.empty() ? part : root + "/" + part;
  tracks.push_back({std::move(path), property, std::move(k), false});
}

}  // namespace

std::vector<platform::AnimTrack> figureTracks(const std::string& root, float facing,
                                              const Keys& keys) {
  using P = platform::AnimProperty;
  std::vector<platform::AnimTrack> tracks;
  auto add = [&](P property, auto value) { addTrack(tracks, root, "", property, keys, value); };
  add(P::PosX, [](const Figure& f) { return f.at.x; });
  add(P::PosY, [](const Figure& f) { return f.at.y; });
  add(P::PosZ, [](const Figure& f) { return f.at.z; });
  add(P::RotX, [](const Figure& f) { return f.lean; });
  add(P::RotY, [facing](const Figure& f) { return facing + f.turn; });
  add(P::RotZ, [](const Figure& f) { return f.tilt; });
  for (platform::AnimTrack& t : limbTracks(root, keys)) tracks.push_back(std::move(t));
  return tracks;
}

std::vector<platform::AnimTrack> limbTracks(const std::string& root, const Keys& keys) {
  using P = platform::AnimProperty;
  std::vector<platform::AnimTrack> tracks;
  auto add = [&](const char* part, P property, auto value) {
    addTrack(tracks, root, part, property, keys, value);
  };
  // A limb keys all three angles: a state entered from a pose past a right angle would
  // otherwise keep the turn of how that pose reads back as angles.
  auto none = [](const Figure&) { return 0.0f; };
  add("LegL", P::RotX, [](const Figure& f) { return f.legL; });
  add("LegL", P::RotY, none);
  add("LegL", P::RotZ, [](const Figure& f) { return -f.legLOut; });
  add("LegR", P::RotX, [](const Figure& f) { return f.legR; });
  add("LegR", P::RotY, none);
  add("LegR", P::RotZ, [](const Figure& f) { return f.legROut; });
  add("ArmL", P::RotX, [](const Figure& f) { return f.armL; });
  add("ArmL", P::RotY, none);
  add("ArmL", P::RotZ, [](const Figure& f) { return -f.armLOut; });
  add("ArmR", P::RotX, [](const Figure& f) { return f.armR; });
  add("ArmR", P::RotY, none);
  add("ArmR", P::RotZ, [](const Figure& f) { return f.armROut; });
  add("ArmR/Stick", P::RotX, [](const Figure& f) { return f.stick; });
  add("ArmR/Stick", P::RotY, none);
  add("ArmR/Stick", P::RotZ, none);
  return tracks;
}

Figure mix(const Figure& a, const Figure& b, float t) {
  auto m = [t](float x, float y) { return x + (y - x) * t; };
  Figure f;
  f.at = {m(a.at.x, b.at.x), m(a.at.y, b.at.y), m(a.at.z, b.at.z)};
  f.lean = m(a.lean, b.lean), f.turn = m(a.turn, b.turn), f.tilt = m(a.tilt, b.tilt);
  f.legL = m(a.legL, b.legL), f.legR = m(a.legR, b.legR);
  f.legLOut = m(a.legLOut, b.legLOut), f.legROut = m(a.legROut, b.legROut);
  f.armL = m(a.armL, b.armL), f.armR = m(a.armR, b.armR);
  f.armLOut = m(a.armLOut, b.armLOut), f.armROut = m(a.armROut, b.armROut);
  f.stick = m(a.stick, b.stick);
  return f;
}

float footReach(float swing) {
  const float a = swing * kRadians;
  return kLegLength * std::cos(a) + kFootHalf * std::fabs(std::sin(a));
}

float plantedY(const Figure& f) {
  // A figure facing -z that leans by `lean` swings a leg by `lean + swing`; the hip is on the
  // lean's axis.
  const float hip = kHipHeight * std::cos(f.lean * kRadians);
  float lowest = 1e9f;
  for (float swing : {f.legL, f.legR}) lowest = std::min(lowest, hip - footReach(f.lean + swing));
  return -lowest;
}

float stickToGrass(const Figure& f, float above, bool ahead) {
  // A limb swings forward by its RotX plus the root's lean (the lean tips the top back and
  // whatever hangs forward).
  const float swing = f.armR + f.lean;
  const float shoulder = f.at.y + kShoulderHeight * std::cos(f.lean * kRadians);
  const float grip = shoulder - kGripDown * std::cos(swing * kRadians);
  // The stick's head curls forward: tilted, its toe reaches lower than its heel.
  float hang = 0;
  while (hang < 90 && kStickLength * std::cos(hang * kRadians) +
                              kHookCurl * std::fabs(std::sin(hang * kRadians)) >
                          grip - above)
    hang += 0.5f;
  return (ahead ? hang : -hang) - swing;
}

platform::Vec2 turnedAbout(float h, float pivot, float degrees) {
  const float a = degrees * kRadians;
  return {pivot + (h - pivot) * std::cos(a), (h - pivot) * std::sin(a)};
}

}  // namespace content::pose
