/*
 * Playing from time 0 rewinds the state; onEnabled runs regardless.
 */
#include "player/ReplayOnEnable.h"

void ReplayOnEnable::onEnable() {
  if (!animator) animator = gameObject()->getComponent<platform::Animator>();
  if (animator && !state.empty()) animator->play(state, layer, 0);
  onEnabled();
}
