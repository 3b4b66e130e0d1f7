#pragma once
#include <array>
#include <string>

#include "match/TournamentManager.h"
#include "platform/Engine.h"

// The trophy played for, under the player's place in the final; none in a friendly.
class BracketTrophy : public platform::Behaviour<BracketTrophy> {
 public:
  platform::Image* image = nullptr;
  std::array<std::string, 6> trophies{};  // by competition: none for the friendly
  void update() override {
    const int type = int(TournamentManager::Instance(engine())->currentTournamentType);
    if (type == shown_) return;
    shown_ = type;
    const bool trophy = type >= 1 && type <= 5;
    if (trophy) image->picture = trophies[std::size_t(type)];
    image->color.a = trophy ? 1 : 0;
  }
  void remapReferences(const platform::CloneMap& map) override { image = map.mapAs(image); }
  void validate(platform::Needs& needs) const override {
    needs.require(TournamentManager::Instance(engine()), *this, "the tournament");
  }

 private:
  int shown_ = -1;
};
