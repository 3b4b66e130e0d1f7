/*
 * Gathers the target's mesh renderers once, at awake, then makes them translucent on enable and
 * restores them on disable. Meshes added under the target later are not affected, and the gathered
 * ones must outlive this component.
 */
#include "goalkeeping/SeeThrough.h"

void SeeThrough::awake() {
  if (target) collect(target);
}

void SeeThrough::collect(platform::GameObject* o) {
  if (auto* m = o->getComponent<platform::MeshRenderer>())
    saved_.push_back({m, m->material.blend, m->material.color.a});
  for (int i = 0; i < o->childCount(); ++i) collect(o->child(i));
}

void SeeThrough::onEnable() {
  for (Saved& s : saved_) {
    // Read afresh at each enable, so a material changed in between is restored to its newer look.
    s.blend = s.mesh->material.blend, s.alpha = s.mesh->material.color.a;
    s.mesh->material.blend = platform::BlendMode::Alpha;
    // Scaled, not replaced: a mesh at 0.8 with alpha 0.5 is drawn at 0.4, keeping relative
    // opacity.
    s.mesh->material.color.a = s.alpha * alpha;
  }
}

void SeeThrough::onDisable() {
  for (const Saved& s : saved_) {
    s.mesh->material.blend = s.blend;
    s.mesh->material.color.a = s.alpha;
  }
}
