#include "match/StadiumBackGroundManager.h"

void StadiumBackGroundManager::awake() {
  Singleton::awake();
}

void StadiumBackGroundManager::AssignStadiumTexture(TournamentManager::TournamentType type) {
  const int i = static_cast<int>(type);
  if (i < 0 || i > static_cast<int>(TournamentManager::TournamentType::Olympics)) return;
  // A missing image or a list too short for the type keeps the present picture; Olympics needs six
  // entries.
  if (!stadimTexture || i >= static_cast<int>(stadiumBacks.size())) return;
  stadimTexture->picture = stadiumBacks[static_cast<std::size_t>(i)];
  // A backdrop standing in the 3D scene shows its picture through its material.
  if (auto* mesh = stadimTexture->gameObject()->getComponent<platform::MeshRenderer>())
    mesh->material.mainTexture = stadimTexture->picture;
}
