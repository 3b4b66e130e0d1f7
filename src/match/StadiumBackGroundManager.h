#pragma once
// The stadium backdrop: one picture per competition.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "match/TournamentManager.h"
#include "platform/Engine.h"

class StadiumBackGroundManager : public Singleton<StadiumBackGroundManager> {
 public:
  platform::Image* stadimTexture = nullptr;
  std::vector<std::string> stadiumBacks;  // indexed by TournamentType value 0..5

  void awake() override;
  void AssignStadiumTexture(TournamentManager::TournamentType type);
};
