#pragma once
// Short hints for a new player, each at the moment it applies: dodging in the run, the six
// aiming directions at the shot, watching the ball in goal. A player is new until they have
// won a friendly or a final (read from the saved progress); within a launch a hint stops
// once its move has been made a few times. Nothing is stored.
#include "platform/Engine.h"
#include "run/TrackPos.h"

class FirstMatchHints : public platform::Behaviour<FirstMatchHints> {
 public:
  static constexpr int kEnough = 3;  // moves made before a hint stops for this launch

  platform::GameObject* dodgeHint = nullptr;
  platform::GameObject* aimHint = nullptr;
  platform::GameObject* diveHint = nullptr;

  void update() override;

 private:
  bool isNewPlayer() const;

  int lanes_ = 0, shots_ = 0, dives_ = 0;
  int mode_ = -1;
  bool newPlayer_ = false;
  bool doneThisPhase_ = false;  // this shot or this dive has been counted
  TrackPos lane_ = TrackPos::center;
};
