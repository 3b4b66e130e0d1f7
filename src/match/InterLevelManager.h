#pragma once
// Who plays whom, and how hard: the player's country (persisted), the current opponent and
// the difficulty of the current match, plus every country's flag and display names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "match/Country.h"
#include "platform/Engine.h"

class InterLevelManager : public Singleton<InterLevelManager> {
 public:
  enum class Level : int32_t { VERYEASY = 0, EASY = 1, MEDIUM = 2, HARD = 3 };

  std::vector<std::string> Flags;  // one picture per Country value, 16 entries
  Level DifficultyLevel = Level::MEDIUM;
  Country playerCountry = Country::India;
  Country enemyCountry = Country::Aus;

  void awake() override;
  void start() override;

  // Properties. PLayerCountry reads the preference store on every access.
  Country PLayerCountry() const;
  void PLayerCountry(Country value);
  Country EnemyCountry() const { return enemyCountry; }
  void EnemyCountry(Country value);  // also re-dresses the pooled opponents

  void setPlayerCountry(int con);
  void setEnemyCountry(int con);
  Country getCountryFromIndex(int i) const;
  int getIndexFromCountry(Country count) const;
  int getPlayerCountryIndex() const;
  int getEnemyCountryIndex() const;
  const std::string& getCountryTexture(int index) const;  // "" when out of range
  const std::string& getPlayerCountryImage() const;
  const std::string& getEnemyCountryImage() const;
  std::string_view getNameFromCountry(Country cun) const;
  std::string_view getPlayerCountryName() const;
  std::string_view getEnemyCountryName() const;
  std::string_view getEnemyCountryFullName() const;  // "" for non-playable countries
};

const char* toString(InterLevelManager::Level l);
