#pragma once
// What the bot sees, as a player looking at the phone would: which screen is up (the topmost
// panel, else the part of the match being played) and, in play, the pitch: the lanes, where
// the player stands, the defenders and medals coming and where each will be, and which of
// the goal's aiming points the opponent's ball heads for. It only reads; the bot decides.
#include <array>
#include <span>
#include <vector>

#include "backends/headless/DribblePlanner.h"
#include "core/CentralModeManager.h"
#include "core/TouchInputManager.h"
#include "platform/GameObject.h"
#include "session/Session.h"

class Ball;
class MovingObject;
class Player;
class PlayerManager;
class TournamentManager;

namespace headless {

enum class Situation {
  None,
  Waiting,  // a video is playing
  Rating,
  AdsFailed,
  Paused,
  CountrySelector,
  FrontMenu,
  Tournaments,
  Bracket,
  MatchStart,
  MatchEnd,
  RoundFail,
  PassChoice,
  Dribble,
  Shoot,
  Keep,
  Interlude,
};

class ScreenReader {
 public:
  explicit ScreenReader(session::Session& session) : session_(session) {}
  // Finds the panels, the managers and the pooled runners once the screen is built.
  void attach();

  Situation situation() const;

  // The managers read in play (null before attach).
  const CentralModeManager* modes() const { return modes_; }
  const PlayerManager* rig() const { return rig_; }
  const Player* player() const { return player_; }
  const Ball* ball() const { return ball_; }
  const TournamentManager* tournaments() const { return tournaments_; }

  // The pitch.
  const std::array<float, 3>& laneX() const { return laneX_; }  // left, centre, right
  int laneNearest(float x) const;
  int playerLane() const;  // the lane nearest the player's rig
  bool rigMoving() const;  // a lane change under way
  // The defenders still to pass the player, as the planner reads them; `out` holds at most
  // its size.
  std::span<const Threat> threats(std::array<Threat, 16>& out) const;
  // The medals coming towards the player that reach its depth within four seconds.
  std::span<const MedalSighting> medals();
  // The dive that covers the aiming point at `target` (the keeper's side names them).
  TouchInputManager::Direction diveFor(platform::Vec3 target) const;

 private:
  struct Runner {
    platform::GameObject* object = nullptr;
    MovingObject* motion = nullptr;
    float halfX = 0.35f, halfZ = 0.3f;
  };
  static bool active(const platform::GameObject* o) { return o && o->activeInHierarchy(); }

  session::Session& session_;
  const CentralModeManager* modes_ = nullptr;
  const PlayerManager* rig_ = nullptr;
  const Player* player_ = nullptr;
  const Ball* ball_ = nullptr;
  const TournamentManager* tournaments_ = nullptr;
  const platform::GameObject* body_ = nullptr;
  float bodyHalfX_ = 0.3f, bodyHalfZ_ = 0.35f;
  std::array<float, 3> laneX_{-1.8f, 0, 1.8f};
  std::vector<Runner> defenders_, medals_;
  std::vector<MedalSighting> sightings_;  // reserved for every medal
  const platform::GameObject *frontMenu_ = nullptr, *countrySelector_ = nullptr,
                             *tournamentPanel_ = nullptr, *bracket_ = nullptr,
                             *matchStart_ = nullptr, *matchEnd_ = nullptr, *roundFail_ = nullptr,
                             *passChoice_ = nullptr, *adsFailed_ = nullptr, *pause_ = nullptr,
                             *rating_ = nullptr, *skip_ = nullptr;
};

}  // namespace headless
