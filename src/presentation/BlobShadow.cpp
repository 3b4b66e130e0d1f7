/*
 * Turns the target's height each frame into a 0 to 1 factor that shrinks and fades the disc.
 */
#include "presentation/BlobShadow.h"

#include <algorithm>

void BlobShadow::awake() {
  mesh_ = gameObject()->getComponent<platform::MeshRenderer>();
}

void BlobShadow::update() {
  if (!target || !mesh_) return;
  mesh_->visible = target->activeInHierarchy();
  if (!mesh_->visible) return;
  const platform::Vec3 at = target->position();
  // With fadeHeight 3, a target 1.5 above groundY gives 0.5: 0.75 of the size, 0.65 of the
  // opacity.
  const float high = std::clamp((at.y - groundY) / fadeHeight, 0.0f, 1.0f);
  gameObject()->setPosition({at.x, groundY, at.z});
  const float d = size * (1 - 0.5f * high);
  gameObject()->localScale = {d, 0.002f, d};
  mesh_->material.color.a = opacity * (1 - 0.7f * high);
}
