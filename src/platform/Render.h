#pragma once
// What the renderer draws, as plain data on scene objects. Nothing here draws.
#include <string>

#include "Clock.h"
#include "Component.h"
#include "Math.h"

namespace platform {

// Every mesh fits the unit cube round its origin. Capsule: a rounded rod (limbs, sticks);
// Torso: a lathed chest with shoulders and a waist; Hook: a hockey stick's curved head;
// Head: a skull over a jaw that narrows to the chin, finer than the sphere (faces are seen
// close).
enum class MeshKind { Box, Sphere, Cylinder, Plane, Quad, Capsule, Torso, Hook, Head };
enum class BlendMode { Opaque, Alpha, Additive };

struct Material {
  Color color{};
  std::string mainTexture;  // picture identifier; "" = plain colour
  Vec2 textureOffset{};     // scrolls the texture (the pitch)
  Vec2 textureScale{1, 1};
  BlendMode blend = BlendMode::Opaque;
};

class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  MeshKind mesh = MeshKind::Box;
  Material material;
  bool visible = true;
  // A flash of light (a camera in the stands): not drawn where the player asked for reduced
  // motion.
  bool flash = false;
  bool drawn() const;  // enabled, visible, and not a flash the settings hide
};

class Camera : public Behaviour<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.1f, farPlane = 500;
  int priority = 0;  // among active cameras the highest wins
  Color clearColor{0.35f, 0.55f, 0.85f, 1};

  // Where a world point shows through this camera on a UI screen of the given size (origin
  // bottom-left, y up), as the renderer projects it; z is the depth along the view, not
  // positive for a point behind the camera. Layout and tests check framing with it.
  Vec3 screenPoint(Vec3 world, Vec2 screen) const;
};

// The vertical field of view that shows a camera framed for the 720x1280 reference screen
// on a UI screen of another shape: a taller screen keeps the reference's horizontal view (no
// lane is cropped; more shows above and below), a wider one keeps the vertical view.
float fittedFieldOfView(float referenceFovY, Vec2 screen);

// Shakes the view of the camera on the same object for a moment (a tackle). It runs on
// unscaled time, as a tackle freezes the game, and the renderer adds it as it draws: the
// camera itself, and whatever reads where it is, never moves.
class CameraShake : public Behaviour<CameraShake> {
 public:
  float amplitude = 0.1f;  // world units at the start, along the view's right and up
  float roll = 0.6f;       // degrees at the start, round the view's axis
  float duration = 0.25f;  // seconds of unscaled time
  float start = -1000;

  // Not where the player asked for reduced motion.
  void play(float now);
  unsigned played = 0;  // how many shakes were shown
  struct Offset {
    float right = 0, up = 0, roll = 0;  // world units, world units, degrees
  };
  // Dying away to nothing over `duration`; zero before `start` and from its end on.
  Offset offset(float now) const;
};

// Asks the frontend to show a moment slowed down (a goal, a save): its frame pacer runs
// fewer fixed steps a second for a while. Game time, and every step, stay as they are.
class SlowMotion : public Behaviour<SlowMotion> {
 public:
  unsigned requests = 0;  // the frontend slows down when the count changes
  void request();         // not where the player asked for reduced motion
};

// A soft dark blob on the ground under the object, wider than `radius` as it rises no more
// than `fadeHeight` above `groundY`, gone above that.
class BlobShadow : public Behaviour<BlobShadow> {
 public:
  float radius = 0.4f;
  float length = 0;  // along the object's facing, for long shapes (a goal); 0 = round
  float groundY = 0.005f;
  float fadeHeight = 3;
  float strength = 0.55f;
};

// Rows of spectators on a stand, seated and drawn by the renderer as figures facing the
// camera: the front row `front` in front of the object towards the pitch's middle (z = 0),
// each further row `rowStep` up and back. Shirts take `colours`, the first two (the home
// side's) most often; everyone sways a little, and a wave runs along the rows from
// `waveStart` (game time).
class Spectators : public Behaviour<Spectators> {
 public:
  int rows = 7, seats = 150;
  float width = 160, front = 10;
  Vec3 rowStep{0, 1.8f, 1.3f};
  Vec2 size{1.5f, 1.5f};  // one spectator, shoulders to crown
  Color colours[4] = {};
  float waveStart = -1000;
  float excitement = 0;  // 0 seated; towards 1 more and more of them up and bouncing
  unsigned seed = 7;
};

// A goal's net: strings over the back, the two sides and the roof of a box open at the
// front (local x across and centred, y up from 0, z back from the goal line at 0), drawn
// by the renderer as see-through sheets tied at their edges. After a `hit` the back bulges
// out round the hit point, the sides and roof follow a little, and it all ripples flat
// again within `settleTime`: a look worked out from game time alone.
class GoalNet : public Behaviour<GoalNet> {
 public:
  Vec3 size{3.66f, 2.14f, 1.2f};  // width, height, depth
  float boardHeight = 0;          // the back and the sides hang above boards this high
  std::string picture;
  Color color{1, 1, 1, 1};
  float pictureSize = 2;    // metres of net one copy of the picture covers
  float give = 0.7f;        // how far a full-strength hit pushes the back out
  float settleTime = 1.2f;  // seconds of game time
  Vec3 hitPoint{};          // local, on the back
  float hitTime = 0;        // game time
  float strength = 0;       // 0 to 1; 0: never hit

  void hit(Vec3 where, float now, float howHard) {
    hitPoint = where, hitTime = now, strength = howHard;
  }
  bool moving(float now) const {
    return strength > 0 && now >= hitTime && now < hitTime + settleTime;
  }
};

// A ribbon behind a moving object; the renderer keeps its own history of positions.
class Trail : public Behaviour<Trail> {
 public:
  bool emitting = true;
  float time = 0.3f;  // seconds a point stays
  float width = 0.1f;
  Color color{};
  // Empties the ribbon once: the renderer keeps the count it last acted on.
  void clear() { ++clears; }
  unsigned clears = 0;
};

// A particle effect described as data; the renderer simulates its look from `seed`.
// Puff, Firework and Sparkle glow (added to what is behind them); Grass (blades and clods
// flicked up ahead of the object), Dust (a soft cloud billowing out low) and Confetti (paper
// shot up from either side of the object, `spread` apart, fluttering down) cover it.
class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  enum class Kind { Puff, Firework, Sparkle, Grass, Dust, Confetti };
  Kind kind = Kind::Puff;
  Color startColor{};
  // Confetti: each bit takes one of the colours set here (alpha above 0), or startColor.
  Color palette[4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  int burstCount = 20;
  float duration = 1;  // seconds of game time (of unscaled time when `unscaled`)
  float startSpeed = 2;
  float startSize = 0.2f;
  float spread = 0;  // confetti: how far apart its two cannons stand
  unsigned seed = 0;
  bool unscaled = false;  // plays on while the game is frozen (a tackle)

  void play(float now) { playing = true, startTime = now; }
  void stop() { playing = false; }
  bool isPlaying(float now) const { return playing && now - startTime < duration; }
  // The time this effect plays on.
  float clockTime(const GameClock& clock) const {
    return unscaled ? clock.unscaledTime() : clock.time();
  }
  bool playing = false;
  float startTime = 0;
};

}  // namespace platform
