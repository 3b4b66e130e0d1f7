#pragma once
// The state dump: what `print` writes and what `expect` and `until` compare, read from the
// game managers' public fields and the play screen's panels and buttons. Reading it never
// changes the game (no property with side effects is called), so a run with `print`
// lines plays exactly like one without. A field whose manager is absent is left out.
#include <vector>

#include "platform/Render.h"

#include "session/Json.h"
#include "session/Session.h"

class Enemy;
class Medal;
class Player;
class RatingPanel;
class MatchEndPanel;

namespace session {

class StateDump {
 public:
  explicit StateDump(Session& session) : session_(session) {}
  Json dump();

  // "the centre of the active, interactable button bound to LABEL", when a finger could
  // tap it there: on screen and not under another button. Null with the reason otherwise.
  struct TapTarget {
    platform::Button* button = nullptr;
    platform::Vec2 at{};
    std::string reason;
  };
  TapTarget tapTarget(std::string_view label);

 private:
  void findComponents();
  Session& session_;
  bool found_ = false;
  std::vector<const Enemy*> enemies_;
  std::vector<const Medal*> medals_;
  std::vector<const platform::MeshRenderer*> flashes_;
  std::vector<const platform::CameraShake*> shakes_;
  const platform::SlowMotion* slowMotion_ = nullptr;
  const Player* player_ = nullptr;
  const RatingPanel* ratingPanel_ = nullptr;
  const MatchEndPanel* matchEndPanel_ = nullptr;
};

}  // namespace session
