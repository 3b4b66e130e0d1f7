#include "platform/Render.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace platform {

Vec3 Camera::screenPoint(Vec3 world, Vec2 screen) const {
  // The view looks along the camera's local +z, x right, y up (left-handed).
  const GameObject* o = gameObject();
  const Vec3 v = o->rotation().inverse().rotate(world - o->position());
  if (v.z <= 1e-6f) return {0, 0, v.z};
  const float t = 1.0f / std::tan(fittedFieldOfView(fieldOfView, screen) * 3.14159265f / 360.0f);
  const float aspect = screen.x / screen.y;
  const float nx = v.x * t / aspect / v.z, ny = v.y * t / v.z;
  return {(nx + 1) * 0.5f * screen.x, (ny + 1) * 0.5f * screen.y, v.z};
}

namespace {
// A component made outside a scene (a test's) follows the default settings.
bool reducedMotion(const Component& c) {
  const GameObject* o = c.gameObject();
  return o && o->engine().settings().reducedMotion();
}
}  // namespace

bool MeshRenderer::drawn() const {
  return enabled && visible && !(flash && reducedMotion(*this));
}

void CameraShake::play(float now) {
  if (reducedMotion(*this)) return;
  start = now;
  ++played;
}

void SlowMotion::request() {
  if (!reducedMotion(*this)) ++requests;
}

CameraShake::Offset CameraShake::offset(float now) const {
  const float t = now - start;
  if (!(duration > 0) || !(t >= 0) || t >= duration) return {};
  // Strong at once, then dying away; three swings or so, at rates a 60 Hz frame can show.
  const float fade = (1 - t / duration) * (1 - t / duration);
  constexpr float kTurn = 6.2831853f;
  return {amplitude * fade * std::sin(kTurn * 13 * t + 0.4f),
          amplitude * fade * std::cos(kTurn * 11 * t),
          roll * fade * std::sin(kTurn * 8 * t + 1.1f)};
}

float fittedFieldOfView(float referenceFovY, Vec2 screen) {
  if (screen.y <= kReferenceHeight) return referenceFovY;
  constexpr float kRadPerHalfDeg = 3.14159265f / 360.0f;
  const float half = std::tan(referenceFovY * kRadPerHalfDeg) * screen.y / kReferenceHeight;
  return std::atan(half) / kRadPerHalfDeg;
}

}  // namespace platform
