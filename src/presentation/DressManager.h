#pragma once
// Paints every human figure in a country's colours: kit on the body, a face on the head.
// A figure's child 2 is its head and child 3 its body; each part has its own material.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "match/Country.h"
#include "platform/Engine.h"

class DressManager : public Singleton<DressManager> {
 public:
  using Pictures = std::vector<std::string>;

  Pictures IndianFaces;
  Pictures PakFaces;
  Pictures AusFaces;
  Pictures NzwFaces;
  Pictures ArgFaces;
  Pictures CanFaces;
  Pictures EngFaces;
  Pictures GerFaces;
  Pictures Dress;  // kit of each playable country, by Country value
  // Colour-safe teams: each country's kit in its second colours, and for each player's
  // country (rows) the opponents whose first kit clashes with it (1).
  Pictures SecondDress;
  std::vector<std::uint8_t> kitClashes;  // player * kPlayableCountryCount + opponent
  // Working values of the last selection. Faces points at one of the sets above (no copy,
  // so dressing never allocates); all three are empty/null for a country without a kit.
  std::string FaceTex;
  std::string dressTex;
  const Pictures* Faces = nullptr;
  platform::GameObject* player = nullptr;  // taken from PlayerManager before the first frame
  platform::GameObject* Crowd = nullptr;
  platform::GameObject* CheerCrowd = nullptr;
  platform::GameObject* diverPLayer = nullptr;
  platform::GameObject* standingPlayer = nullptr;
  platform::GameObject* matchStartCaptains = nullptr;

  static constexpr int kHeadChild = 2;
  static constexpr int kBodyChild = 3;

  void awake() override;
  void start() override;
  void validate(platform::Needs& needs) const override;

  void fillTextures(bool enemy);
  const Pictures* getFacesArray(Country country) const;  // nullptr outside 0..7
  const std::string* getDress(Country country) const;    // nullptr outside 0..7
  void setPlayerDress(bool enemy);
  void setCrowdTexture(bool enemy);
  void setCheerCrowdTexture(bool enemy);
  void setEnemyPoolDress();
  void ResetStandingPlayerDress();
  void setDiverDress();
  void SetMatchCaptainDresses();

 private:
  void dressFigure(platform::GameObject* figure, const std::string& face) const;
  void dressGroupChildren(platform::GameObject* group) const;
};
