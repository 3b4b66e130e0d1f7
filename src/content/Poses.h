#pragma once
// Poses of the kit figure as animation keys: a state names a few poses at normalised times and
// gets one track per property, so every state of a controller keys the same parts and a figure
// ends in the pose of whatever state it is in, whatever played before.
#include <string>
#include <utility>
#include <vector>

#include "platform/Animator.h"
#include "platform/Math.h"

namespace content::pose {

// The figure as kit::figure builds it: hips and shoulders over its origin, the legs this long
// from the hip to the sole.
constexpr float kHipHeight = 0.85f, kLegLength = 0.855f, kFootHalf = 0.15f;
// The shoulder's height, the stick's grip down the arm and its length to the bottom of its head.
constexpr float kShoulderHeight = 1.43f, kGripDown = 0.55f, kStickLength = 1.05f, kHookCurl = 0.3f;

// A kit figure's pose. Angles in degrees in the engine's Euler sense; the root's are on top of
// the way the figure faces. A limb's swing is its RotX (forward for a leg, which the figure
// faces along -z), its spread is its RotZ.
struct Figure {
  platform::Vec3 at{};                 // the root's position
  float lean = 0, turn = 0, tilt = 0;  // the root's RotX, RotY (added to the facing), RotZ
  float legL = 0, legR = 0, legLOut = 0, legROut = 0;
  float armL = 0, armR = -20, armLOut = 0, armROut = 0;
  float stick = -25;  // the stick's angle in the right hand
};

using Keys = std::vector<std::pair<float, Figure>>;

// The tracks of `keys` on the figure at `root` ("" = the animated object), which faces
// `facing` degrees about the vertical.
std::vector<platform::AnimTrack> figureTracks(const std::string& root, float facing,
                                              const Keys& keys);

// The limbs' tracks alone (legs, arms, the stick in the right hand) of `keys` on the figure's
// limbs under `root`, for rigs whose body moves in parts of its own.
std::vector<platform::AnimTrack> limbTracks(const std::string& root, const Keys& keys);

// The pose `t` of the way from `a` to `b`, every value in a straight line.
Figure mix(const Figure& a, const Figure& b, float t);

// How far below the hip a straight leg swung `swing` degrees from hanging reaches, the heel or
// the toe of its shoe included.
float footReach(float swing);

// How far the root must go down (negative) or up so that the lower foot of `f`, leaning and
// swinging its legs fore and aft, is on the grass.
float plantedY(const Figure& f);

// The stick's angle in the right hand (Figure::stick) that rests the head of the stick `above`
// the grass, ahead of the hand or trailing behind it, for `f` leaning and swinging its arm
// fore and aft; hanging straight down when it cannot reach.
float stickToGrass(const Figure& f, float above, bool ahead);

// Where a point at height `h` over the origin goes when it turns by `degrees` about the X axis
// through height `pivot` (+y turns towards +z): {y, z}.
platform::Vec2 turnedAbout(float h, float pivot, float degrees);

}  // namespace content::pose
