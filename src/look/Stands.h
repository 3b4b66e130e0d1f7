#pragma once
// The stands' look: the crowd in the two sides' colours with a wave at each cheer, and the
// stand's side of the stadium placed with it and dressed for the competition.
#include <array>
#include <string>
#include <vector>

#include "core/CentralModeManager.h"
#include "look/TeamColours.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "platform/Engine.h"

// Presentation only: the crowd wears the home side's colours (and some of the visitors'),
// and a wave runs round the stand when a goal is cheered. Read when the mode changes, so
// steady play reads nothing.
class StandCrowd : public platform::Behaviour<StandCrowd> {
 public:
  platform::Spectators* stand = nullptr;
  TeamColours teams;
  platform::Color neutral{};  // the odd spectator of neither side
  void update() override {
    const auto* modes = CentralModeManager::Instance(engine());
    if (!stand || modes->playMode == seen_) return;
    seen_ = modes->playMode;
    using Mode = CentralModeManager::PlayMode;
    if (seen_ == Mode::Cheer || seen_ == Mode::EnemyCheer || seen_ == Mode::VictoryCheer)
      stand->waveStart = gameObject()->engine().clock().time();
    const auto* levels = InterLevelManager::Instance(engine());
    const TeamColours::Kit& home = teams.of(int(levels->PLayerCountry()));
    const TeamColours::Kit& away = teams.of(int(levels->EnemyCountry()));
    stand->colours[0] = home.shirt, stand->colours[1] = home.trim;
    stand->colours[2] = away.shirt, stand->colours[3] = neutral;
  }
  void validate(platform::Needs& needs) const override {
    needs.require(CentralModeManager::Instance(engine()) && InterLevelManager::Instance(engine()),
                  *this, "the mode manager and the countries");
  }
  void remapReferences(const platform::CloneMap& map) override { stand = map.mapAs(stand); }

 private:
  CentralModeManager::PlayMode seen_ = CentralModeManager::PlayMode::Start;
};

// Presentation only: the stand's side of the stadium (its crowd, floodlight towers and
// boards) stands where the stadium stands, turned to face the pitch, and dresses for the
// competition: its boards, and at the evening ones lit floodlights. The competition is one
// integer read a frame; materials change only when it does.
class StadiumSide : public platform::Behaviour<StadiumSide> {
 public:
  platform::GameObject* stadium = nullptr;
  std::vector<platform::MeshRenderer*> boards, lamps, halos;
  // By competition: the boards' picture, and whether it is played in the evening.
  static constexpr int kCompetitions = 6;
  std::array<std::string, kCompetitions> boardPictures{};
  std::array<bool, kCompetitions> evenings{};
  void update() override {
    if (stadium) {
      gameObject()->setPosition(stadium->position());
      gameObject()->setRotation(
          platform::Quat::fromEuler({0, stadium->position().z < 0 ? 180.0f : 0, 0}));
    }
    const int competition = int(TournamentManager::Instance(engine())->currentTournamentType);
    if (competition == shown_) return;
    shown_ = competition;
    if (!DRAGFLICK_CHECK(competition >= 0 && competition < kCompetitions, "a known competition"))
      return;
    for (auto* b : boards) b->material.mainTexture = boardPictures[std::size_t(competition)];
    const bool evening = evenings[std::size_t(competition)];
    for (auto* l : lamps) l->material.color = evening ? kLampOn : kLampOff;
    for (auto* h : halos) h->visible = evening;
  }
  void validate(platform::Needs& needs) const override {
    needs.require(TournamentManager::Instance(engine()), *this, "the tournament");
  }
  void remapReferences(const platform::CloneMap& map) override {
    stadium = map.map(stadium);
    for (auto* list : {&boards, &lamps, &halos})
      for (auto*& r : *list) r = map.mapAs(r);
  }

 private:
  static constexpr platform::Color kLampOn{1, 0.96f, 0.84f, 1}, kLampOff{0.9f, 0.9f, 0.85f, 0.3f};
  int shown_ = -1;
};
