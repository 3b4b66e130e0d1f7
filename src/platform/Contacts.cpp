/*
 * Finds overlapping trigger volumes once per step and tells both objects when a contact begins.
 * Volumes register on awake and leave on destruction. A step converts every volume to world space,
 * tests the pairs, compares the overlapping ones with those of the step before, and only then
 * calls handlers, so a handler that moves something cannot alter what this step detected.
 */
#include "platform/Contacts.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

void TriggerVolume::awake() {
  engine().contacts().add(this);
}
// The volume stays registered, so it is tested again once its object is active. With its old pairs
// dropped, an overlap that still exists then counts as a new contact.
void TriggerVolume::onDisable() {
  engine().contacts().forget(this);
}
TriggerVolume::~TriggerVolume() {
  // Object and engine are set together on registration, so a volume without an object has no
  // engine to reach.
  if (gameObject()) engine().contacts().remove(this);
}

ContactSystem::ContactSystem() {
  volumes_.reserve(512);
  world_.reserve(512);
  touching_.reserve(1024);
  next_.reserve(1024);
  began_.reserve(1024);
}

void ContactSystem::add(TriggerVolume* v) {
  if (std::find(volumes_.begin(), volumes_.end(), v) == volumes_.end()) volumes_.push_back(v);
}

void ContactSystem::remove(TriggerVolume* v) {
  forget(v);
  auto it = std::find(volumes_.begin(), volumes_.end(), v);
  // erase keeps the order of the rest, on which the dispatch order depends.
  if (it != volumes_.end()) volumes_.erase(it);
  for (auto& p : began_)  // a pending dispatch must not reach a destroyed volume
    if (p.a == v || p.b == v) p.a = p.b = nullptr;
}

void ContactSystem::forget(TriggerVolume* v) {
  auto drop = [v](const Pair& p) { return p.a == v || p.b == v; };
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(), drop), touching_.end());
}

namespace {

using World = ContactSystem::World;

float halfOf(const World& b, int i) {
  return i == 0 ? b.half.x : i == 1 ? b.half.y : b.half.z;
}

bool live(const TriggerVolume* v) {
  return v && v->gameObject() && v->isActiveAndEnabled();
}

World toWorld(const TriggerVolume& v) {
  const GameObject& o = *v.gameObject();
  World w{};
  w.live = live(&v);
  w.sphere = v.shape == TriggerVolume::Shape::Sphere;
  w.center = o.transformPoint(v.center);
  Vec3 s = o.lossyScale();
  // A mirrored object has negative scale; extents and radii must stay positive for the tests
  // below.
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  if (w.sphere) {
    w.radius = std::fabs(v.radius) * std::max(s.x, std::max(s.y, s.z));
  } else {
    Quat r = o.rotation();
    w.axis[0] = r.rotate({1, 0, 0});
    w.axis[1] = r.rotate({0, 1, 0});
    w.axis[2] = r.rotate({0, 0, 1});
    w.half = {std::fabs(v.halfExtents.x) * s.x, std::fabs(v.halfExtents.y) * s.y,
              std::fabs(v.halfExtents.z) * s.z};
    // Distance from centre to corner, so the sphere encloses the box however it is turned: half
    // extents (1, 2, 2) give 3.
    w.radius = w.half.length();
  }
  return w;
}

// Sums the squared distance from the sphere's centre to the box, axis by axis; an axis on which
// the centre lies within the box adds 0. With half extents of 1 and an offset of (1.3, 1.4, 0),
// the excesses are 0.3 and 0.4, so sq is 0.25 and a radius of 0.6 (0.36 squared) overlaps.
bool sphereBox(const World& s, const World& b) {
  Vec3 d = s.center - b.center;
  float sq = 0;
  for (int i = 0; i < 3; ++i) {
    float t = dot(d, b.axis[i]), h = halfOf(b, i);
    float out = t > h ? t - h : t < -h ? -h - t : 0;
    sq += out * out;
  }
  return sq <= s.radius * s.radius;
}

// Separating-axis test of two oriented boxes.
bool boxBox(const World& a, const World& b) {
  Vec3 d = b.center - a.center;
  auto separated = [&](Vec3 axis) {
    if (dot(axis, axis) < 1e-12f) return false;  // parallel edges: face axes decide
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += halfOf(a, i) * std::fabs(dot(a.axis[i], axis));
      rb += halfOf(b, i) * std::fabs(dot(b.axis[i], axis));
    }
    // The axis need not have unit length, because both sides grow with it. Boxes of half extent
    // 0.5 whose centres are 1.2 apart along x are separated, as 1.2 > 1; an exact touch counts as
    // overlap.
    return std::fabs(dot(d, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a.axis[i]) || separated(b.axis[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(cross(a.axis[i], b.axis[j]))) return false;
  return true;
}

bool overlapWorld(const World& a, const World& b) {
  float r = a.radius + b.radius;  // bounding spheres first: most pairs are far apart
  if ((a.center - b.center).sqrLength() > r * r) return false;
  // For two spheres the bounding test above was already exact.
  if (a.sphere && b.sphere) return true;
  if (a.sphere) return sphereBox(a, b);
  if (b.sphere) return sphereBox(b, a);
  return boxBox(a, b);
}

void tell(TriggerVolume& self, TriggerVolume& other) {
  GameObject* o = self.gameObject();
  // Index loop: a handler may add components.
  for (std::size_t i = 0; i < o->components().size(); ++i)
    o->components()[i]->onTriggerEnter(other);
}

}  // namespace

bool ContactSystem::overlaps(const TriggerVolume& a, const TriggerVolume& b) {
  if (!a.gameObject() || !b.gameObject()) return false;
  return overlapWorld(toWorld(a), toWorld(b));
}

void ContactSystem::step() {
  world_.clear();
  for (TriggerVolume* v : volumes_) world_.push_back(toWorld(*v));
  // Pairs in registration order (i < j), so dispatch order never depends on addresses.
  next_.clear();
  for (std::size_t i = 0; i < volumes_.size(); ++i) {
    if (!world_[i].live) continue;
    for (std::size_t j = i + 1; j < volumes_.size(); ++j) {
      // Volumes on the same object never make contact with each other.
      if (!world_[j].live || volumes_[i]->gameObject() == volumes_[j]->gameObject()) continue;
      if (overlapWorld(world_[i], world_[j])) next_.push_back({volumes_[i], volumes_[j]});
    }
  }
  began_.clear();
  for (const Pair& p : next_) {
    bool known = false;
    for (const Pair& t : touching_)
      if (t.a == p.a && t.b == p.b) {
        known = true;
        break;
      }
    if (!known) began_.push_back(p);
  }
  // Swapped before dispatch, so a volume disabled by a handler loses its pairs from the current
  // set, not from last step's.
  touching_.swap(next_);
  // One contact is told to both sides, even when the first side's handler deactivates the
  // other; later pairs of a deactivated volume no longer fire.
  for (std::size_t k = 0; k < began_.size(); ++k) {
    Pair p = began_[k];
    if (!live(p.a) || !live(p.b)) continue;
    tell(*p.a, *p.b);
    tell(*p.b, *p.a);
  }
  began_.clear();
}

}  // namespace platform
