#pragma once
// The stadium backdrop: one picture per competition.
#include <string>
#include <vector>

#include "match/TournamentManager.h"
#include "platform/Engine.h"

class StadiumBackGroundManager : public platform::Behaviour<StadiumBackGroundManager> {
 public:
  static StadiumBackGroundManager* Instance;
  platform::Image* stadimTexture = nullptr;
  std::vector<std::string> stadiumBacks;  // indexed by TournamentType value 0..5

  ~StadiumBackGroundManager() override;
  void awake() override;
  void AssignStadiumTexture(TournamentManager::TournamentType type);
};
