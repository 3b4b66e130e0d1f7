/*
 * Dresses figures in two steps: fillTextures selects the kit and faces of one side into shared
 * members, then dressFigure copies them onto the meshes. Single figures take FaceTex, while crowds
 * and pooled runners cycle through Faces. Each selection overwrites the last one, so a figure must
 * be painted before the other side is selected.
 */
#include "presentation/DressManager.h"

#include "core/ObjectPoolManager.h"
#include "match/InterLevelManager.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace {

// A missing figure, part or mesh gives null, which callers treat as nothing to paint. The search
// goes down from the part, so the mesh may sit below it.
platform::MeshRenderer* rendererOf(platform::GameObject* figure, int child) {
  platform::GameObject* part = figure ? figure->child(child) : nullptr;
  return part ? part->getComponentInChildren<platform::MeshRenderer>() : nullptr;
}

}  // namespace

void DressManager::awake() {
  Singleton::awake();
}

void DressManager::start() {
  // When the rig has no avatar, a figure assigned beforehand stays in place.
  if (const Player* p = PlayerManager::Instance(engine())->player) player = p->gameObject();
  ResetStandingPlayerDress();
}

const DressManager::Pictures* DressManager::getFacesArray(Country country) const {
  switch (country) {
    case Country::India:
      return &IndianFaces;
    case Country::Pak:
      return &PakFaces;
    case Country::Aus:
      return &AusFaces;
    case Country::Eng:
      return &EngFaces;
    case Country::Arg:
      return &ArgFaces;
    case Country::Can:
      return &CanFaces;
    case Country::Nwz:
      return &NzwFaces;
    case Country::Ger:
      return &GerFaces;
    default:
      return nullptr;
  }
}

const std::string* DressManager::getDress(Country country) const {
  const int i = static_cast<int>(country);
  // The last test covers a kit list that is shorter than the number of playable countries.
  if (i < 0 || i >= kPlayableCountryCount || i >= static_cast<int>(Dress.size())) return nullptr;
  return &Dress[static_cast<std::size_t>(i)];
}

void DressManager::fillTextures(bool enemy) {
  const InterLevelManager* levels = InterLevelManager::Instance(engine());
  const Country country = enemy ? levels->enemyCountry : levels->PLayerCountry();
  Faces = getFacesArray(country);
  // The first face is the one for figures dressed alone; a country with no faces clears the text,
  // so an earlier side's face cannot linger.
  if (Faces && !Faces->empty())
    FaceTex.assign(Faces->front());
  else
    FaceTex.clear();
  if (const std::string* kit = getDress(country))
    dressTex.assign(*kit);
  else
    dressTex.clear();
  // An opponent that the player could mistake for their own team wears its second colours.
  if (!enemy || !engine().settings().colourSafe()) return;
  const int player = int(levels->PLayerCountry()), opponent = int(country);
  // The table is stored row by row: with 8 countries, player 2 against opponent 5 reads entry 2 *
  // 8 + 5 = 21.
  const std::size_t at = std::size_t(player) * kPlayableCountryCount + std::size_t(opponent);
  // A negative country would turn into a huge unsigned index, so the ranges and the table size are
  // tested before kitClashes is read. When any test fails, the first kit chosen above stays.
  if (player >= 0 && player < kPlayableCountryCount && opponent >= 0 &&
      opponent < kPlayableCountryCount && at < kitClashes.size() && kitClashes[at] &&
      std::size_t(opponent) < SecondDress.size())
    dressTex.assign(SecondDress[std::size_t(opponent)]);
}

// An empty picture means "no kit or face for this country": the figure keeps what it wears.
void DressManager::dressFigure(platform::GameObject* figure, const std::string& face) const {
  if (!dressTex.empty())
    if (auto* body = rendererOf(figure, kBodyChild)) body->material.mainTexture.assign(dressTex);
  if (!face.empty())
    if (auto* head = rendererOf(figure, kHeadChild)) head->material.mainTexture.assign(face);
}

void DressManager::dressGroupChildren(platform::GameObject* group) const {
  if (!group) return;
  for (int i = 0; i < group->childCount(); ++i) {
    static const std::string kNone;
    // The faces wrap around: with 3 of them, child 4 wears face 1. Both branches are const strings
    // that outlive the call, so the reference binds without a copy.
    const std::string& face =
        (Faces && !Faces->empty()) ? (*Faces)[static_cast<std::size_t>(i) % Faces->size()] : kNone;
    dressFigure(group->child(i), face);
  }
}

void DressManager::setPlayerDress(bool enemy) {
  fillTextures(enemy);
  dressFigure(player, FaceTex);
}

void DressManager::setCrowdTexture(bool enemy) {
  fillTextures(enemy);
  dressGroupChildren(Crowd);
}

void DressManager::setCheerCrowdTexture(bool enemy) {
  fillTextures(enemy);
  dressGroupChildren(CheerCrowd);
}

void DressManager::setEnemyPoolDress() {
  ObjectPoolManager* pools = ObjectPoolManager::Instance(engine());
  // Every copy, in play or waiting, so runners already on the pitch change kit too.
  const std::vector<platform::GameObject*> list =
      pools ? pools->getWholeList("enemy") : std::vector<platform::GameObject*>{};
  // One selection serves the whole list, since every runner is on the opponent's side.
  fillTextures(true);
  static const std::string kNone;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& face = (Faces && !Faces->empty()) ? (*Faces)[i % Faces->size()] : kNone;
    dressFigure(list[i], face);
  }
}

void DressManager::ResetStandingPlayerDress() {
  fillTextures(false);
  dressFigure(standingPlayer, FaceTex);
}

void DressManager::setDiverDress() {
  fillTextures(true);
  dressFigure(diverPLayer, FaceTex);
}

void DressManager::SetMatchCaptainDresses() {
  fillTextures(false);
  dressFigure(matchStartCaptains ? matchStartCaptains->child(0) : nullptr, FaceTex);
  // This replaces the player's kit and face in the shared members, so child 0 has to be dressed
  // before it and child 1 after it.
  fillTextures(true);
  dressFigure(matchStartCaptains ? matchStartCaptains->child(1) : nullptr, FaceTex);
}

void DressManager::validate(platform::Needs& needs) const {
  needs.require(PlayerManager::Instance(engine()), *this, "the player rig");
  needs.require(InterLevelManager::Instance(engine()), *this, "the countries");
}
