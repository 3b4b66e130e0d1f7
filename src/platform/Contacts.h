#pragma once
// Trigger volumes. Each frame, every pair of volumes on active objects that began to
// overlap calls onTriggerEnter on the components of both objects, each told of the other.
#include <vector>

#include "Component.h"
#include "Math.h"

namespace platform {

class TriggerVolume : public Behaviour<TriggerVolume> {
 public:
  enum class Shape { Box, Sphere };
  Shape shape = Shape::Box;
  Vec3 center{};                       // local offset
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box, local units (scaled by the object's scale)
  float radius = 0.5f;                 // sphere, scaled by the largest scale component

  void awake() override;      // registers with the engine
  void onDisable() override;  // pairs involving it end
  ~TriggerVolume() override;
};

// Pair bookkeeping; the engine owns one.
class ContactSystem {
 public:
  ContactSystem();
  void add(TriggerVolume* v);
  void remove(TriggerVolume* v);
  void forget(TriggerVolume* v);  // end its pairs without removing it
  void step();                    // detect new overlaps and dispatch
  static bool overlaps(const TriggerVolume& a, const TriggerVolume& b);

  struct World {  // a volume in world space, computed once per step
    bool live, sphere;
    Vec3 center;
    Vec3 axis[3];  // box axes
    Vec3 half;     // box half extents along them
    float radius;  // sphere radius, or the box's bounding radius
  };

 private:
  std::vector<TriggerVolume*> volumes_;
  std::vector<World> world_;
  struct Pair {
    TriggerVolume* a;
    TriggerVolume* b;
  };
  std::vector<Pair> touching_, next_, began_;
};

}  // namespace platform
