#include "goalkeeping/NetHit.h"

#include <algorithm>

#include "player/Ball.h"

void NetHit::onTriggerEnter(platform::TriggerVolume& other) {
  const Ball* ball = other.gameObject()->getComponent<Ball>();
  if (!ball) return;
  // The ball flies in a straight line from where it was launched; the ball's own contact
  // may already have ended the flight, but not moved it.
  const platform::GameObject& self = *gameObject();
  const platform::Vec3 at = self.inverseTransformPoint(ball->gameObject()->position());
  platform::Vec3 way = at - self.inverseTransformPoint(ball->startPos);
  if (way.z < 1e-3f) way = {0, 0, 1};
  const platform::Vec3 size = net->size, hit = at + way * ((size.z - at.z) / way.z);
  // Kept off the back's tied edges, where the net cannot give.
  constexpr float kEdge = 0.3f;
  net->hit({std::clamp(hit.x, -size.x / 2 + kEdge, size.x / 2 - kEdge),
            std::clamp(hit.y, net->boardHeight + kEdge, size.y - kEdge), size.z},
           engine().clock().time(), std::min(1.0f, ball->speedFactor));
}

void NetHit::validate(platform::Needs& needs) const {
  needs.require(net, *this, "the net it shakes");
}
