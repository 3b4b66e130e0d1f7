/*
 * Checks which kit and face pictures end up on the crowds, the avatar, the pooled runners and the
 * captains. Countries are picked through InterLevelManager; then a dress call, a mode change or
 * the country setter itself does the painting, and bodyOf and headOf read the figures back. In the
 * direct crowd calls false paints for the player's country and true for the opponent's, so the
 * country has to be set first. The last tests cover the look a face picture stands for.
 */
#include "PresentationFixture.h"
#include "content/Kit.h"
#include "content/Pictures.h"
#include "core/ObjectPoolManager.h"
#include "match/InterLevelManager.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "support/Modes.h"

namespace {

using content::facePicture;
using content::kitPicture;

class DressManagerTest : public PresentationFixture {
 protected:
  InterLevelManager& countries() { return *InterLevelManager::Instance(engine); }
  platform::GameObject* group(int figures) {
    platform::GameObject* g = engine.createObject("TestGroup", screen.root);
    for (int i = 0; i < figures; ++i) content::kit::figure(g, "Fan");
    return g;
  }
};

// Figure i takes face i % size: with three faces, figure 5 gets 5 % 3 = 2, "face/c", and figure 6
// starts again at "face/a". Country 4 reads ArgFaces, and the made-up names show that the list is
// read when the crowd is painted.
TEST_F(DressManagerTest, FacesCycleThroughAGroupFromTheFirstFace) {
  countries().setPlayerCountry(4);
  dress().ArgFaces = {"face/a", "face/b", "face/c"};
  dress().Crowd = group(7);
  dress().setCrowdTexture(false);
  const char* expected[7] = {"face/a", "face/b", "face/c", "face/a", "face/b", "face/c", "face/a"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(headOf(dress().Crowd->child(i)), expected[i]) << i;
    EXPECT_EQ(bodyOf(dress().Crowd->child(i)), kitPicture(4)) << i;
  }
}

// Selecting and painting are separate steps: Faces, FaceTex and dressTex are filled for country 5
// even when no figure follows. Faces is compared by address, so it has to point at CanFaces itself
// and not at a copy.
TEST_F(DressManagerTest, EmptyGroupOnlySelectsTheCountry) {
  countries().setEnemyCountry(5);
  dress().CheerCrowd = group(0);
  dress().setCheerCrowdTexture(true);
  EXPECT_EQ(dress().Faces, &dress().CanFaces);
  EXPECT_EQ(dress().FaceTex, facePicture(5, 0));
  EXPECT_EQ(dress().dressTex, kitPicture(5));
}

TEST_F(DressManagerTest, CountryWithoutKitOrFacesLeavesFiguresAsTheyAre) {
  platform::GameObject* crowd = group(3);
  dress().Crowd = crowd;
  countries().setPlayerCountry(2);
  dress().setCrowdTexture(false);

  countries().enemyCountry = Country::Chn;  // a bracket-only team
  dress().setCrowdTexture(true);
  dress().setDiverDress();
  EXPECT_EQ(dress().getDress(Country::Chn), nullptr);
  EXPECT_EQ(dress().getFacesArray(Country(99)), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bodyOf(crowd->child(i)), kitPicture(2));
    EXPECT_EQ(headOf(crowd->child(i)), facePicture(2, i));
  }

  // A face set left empty by the content paints kits only, and never divides by zero.
  dress().AusFaces.clear();
  // Country 2 draws on AusFaces, so the kit is painted again while the heads keep the faces of the
  // first call.
  dress().setCrowdTexture(false);
  EXPECT_EQ(bodyOf(crowd->child(1)), kitPicture(2));
  EXPECT_EQ(headOf(crowd->child(1)), facePicture(2, 1));
}

// Nothing here calls a dress method: setUpMode alone has to change the clothes. Going back to Run
// at the end shows that the opponent's kit does not stick to the avatar.
TEST_F(DressManagerTest, AvatarPlaysTheOpponentInDefendAndThePlayerInRun) {
  countries().setPlayerCountry(1);
  countries().setEnemyCountry(7);
  platform::GameObject* avatar = PlayerManager::Instance(engine)->player->gameObject();
  // Both managers must hold the same object, or the checks below would read a figure that
  // DressManager does not paint.
  ASSERT_EQ(dress().player, avatar);

  setUpMode(modes(), Mode::Run);
  EXPECT_EQ(bodyOf(avatar), kitPicture(1));
  EXPECT_EQ(headOf(avatar), facePicture(1, 0));
  setUpMode(modes(), Mode::Defend);
  EXPECT_EQ(bodyOf(avatar), kitPicture(7));
  EXPECT_EQ(headOf(avatar), facePicture(7, 0));
  setUpMode(modes(), Mode::Run);
  EXPECT_EQ(bodyOf(avatar), kitPicture(1));
  EXPECT_EQ(headOf(avatar), facePicture(1, 0));
}

TEST_F(DressManagerTest, NewOpponentRepaintsEveryPooledRunnerIncludingThoseInPlay) {
  ObjectPoolManager& pools = *ObjectPoolManager::Instance(engine);
  ASSERT_FALSE(pools.getWholeList("enemy").empty());
  platform::GameObject* inPlay = pools.SpawnFromPool("enemy", {0, 0, 30}, {});
  ASSERT_TRUE(inPlay && inPlay->activeSelf());

  countries().setEnemyCountry(6);
  // The list is copied but its pointers are shared, so the second setEnemyCountry below shows on
  // these same runners. Faces wrap round as in the crowd.
  const auto runners = pools.getWholeList("enemy");
  for (std::size_t i = 0; i < runners.size(); ++i) {
    EXPECT_EQ(bodyOf(runners[i]), kitPicture(6)) << i;
    EXPECT_EQ(headOf(runners[i]), facePicture(6, int(i % content::kFacesPerCountry))) << i;
  }
  EXPECT_EQ(bodyOf(inPlay), kitPicture(6));
  // The same opponent again still repaints (a runner repainted by hand changes back).
  runners.front()
      ->child(3)
      ->getComponentInChildren<platform::MeshRenderer>()
      ->material.mainTexture = "x";
  countries().setEnemyCountry(6);
  EXPECT_EQ(bodyOf(runners.front()), kitPicture(6));
}

// With one shared material the second captain's paint would also change the first; child 0 must
// keep the player's country 0 while child 1 wears the opponent's 3.
TEST_F(DressManagerTest, EachFigureHasItsOwnMaterial) {
  countries().setPlayerCountry(0);
  countries().setEnemyCountry(3);
  dress().SetMatchCaptainDresses();
  platform::GameObject* captains = dress().matchStartCaptains;
  ASSERT_TRUE(captains && captains->childCount() >= 2);
  EXPECT_EQ(bodyOf(captains->child(0)), kitPicture(0));
  EXPECT_EQ(headOf(captains->child(0)), facePicture(0, 0));
  EXPECT_EQ(bodyOf(captains->child(1)), kitPicture(3));
  EXPECT_EQ(headOf(captains->child(1)), facePicture(3, 0));
  EXPECT_EQ(bodyOf(dress().standingPlayer), kitPicture(0)) << "dressed before the first frame";
}

TEST_F(DressManagerTest, ContentGivesEveryPlayableCountryAKitAndItsFaces) {
  ASSERT_GE(dress().Dress.size(), 8u);
  for (int c = 0; c < kPlayableCountryCount; ++c) {
    const auto* faces = dress().getFacesArray(Country(c));
    ASSERT_NE(faces, nullptr);
    ASSERT_EQ(faces->size(), std::size_t(content::kFacesPerCountry)) << c;
    EXPECT_EQ((*faces)[2], facePicture(c, 2));
    EXPECT_EQ(*dress().getDress(Country(c)), kitPicture(c));
  }
  for (platform::GameObject* g : {dress().Crowd, dress().CheerCrowd, dress().diverPLayer,
                                  dress().standingPlayer, dress().matchStartCaptains})
    EXPECT_NE(g, nullptr);
}

}  // namespace

namespace {

// A face brings its player's look to the figure's modelled parts on the next frame: skin on
// the nose, ears and arms, the hair's colour on the brows and cap, and only the style's
// hair parts showing; a figure hidden whole keeps them hidden.
TEST_F(DressManagerTest, AFaceDressesTheHeadsPartsInItsLook) {
  // As many figures as a country has faces, so figure i wears face i and can be compared with
  // faceLook(3, i) without wrapping.
  platform::GameObject* crowd = group(content::kFacesPerCountry);
  dress().Crowd = crowd;
  countries().setPlayerCountry(3);
  dress().setCrowdTexture(false);
  engine.step();
  // The path needs its slash: without one, find returns npos, npos + 1 wraps to 0, and the whole
  // name would be looked up again as its own child. A missing parent or child gives null.
  auto part = [](platform::GameObject* f, std::string_view path) {  // "Parent/Child"
    const std::size_t slash = path.find('/');
    platform::GameObject* o = f->findChild(path.substr(0, slash));
    if (o) o = o->findChild(path.substr(slash + 1));
    return o ? o->getComponent<platform::MeshRenderer>() : nullptr;
  };
  int tops = 0, buns = 0;
  for (int i = 0; i < crowd->childCount(); ++i) {
    platform::GameObject* f = crowd->child(i);
    const content::FaceLook look = content::faceLook(3, i);
    for (const char* skin : {"Head/Nose", "Head/EarL", "ArmL/Mesh", "LegR/Mesh"}) {
      ASSERT_NE(part(f, skin), nullptr) << skin;
      EXPECT_EQ(part(f, skin)->material.color, content::colourOf(look.skin)) << i << " " << skin;
    }
    for (const char* hair : {"Head/BrowL", "Head/Hair"})
      EXPECT_EQ(part(f, hair)->material.color, content::colourOf(look.hair)) << i << " " << hair;
    tops += part(f, "Head/HairTop")->visible, buns += part(f, "Head/HairBun")->visible;
    EXPECT_FALSE(part(f, "Head/HairTop")->visible && part(f, "Head/HairBun")->visible);
  }
  // Guards against an empty pass: the rule that top and bun exclude each other means little unless
  // both styles turn up among these faces.
  EXPECT_GT(tops, 0);
  EXPECT_GT(buns, 0);
  // Hidden by whoever stages the figure, every part goes, the style's too.
  platform::GameObject* f = crowd->child(0);
  for (const char* p : {"Head/Hair", "Head/HairTop", "Head/HairBun"}) part(f, p)->visible = false;
  // This frame gives the look its chance to show the style's part again, which it must not take.
  engine.step();
  EXPECT_FALSE(part(f, "Head/HairTop")->visible);
  EXPECT_FALSE(part(f, "Head/HairBun")->visible);
}

TEST(FaceLooks, EveryFaceIsKnownByItsPictureAndTheUndressedFaceToo) {
  content::FaceLook look{};
  for (int c = 0; c < 8; ++c)
    for (int k = 0; k < content::kFacesPerCountry; ++k) {
      ASSERT_TRUE(content::faceLookOf(facePicture(c, k), look));
      EXPECT_EQ(look.skin, content::faceLook(c, k).skin);
      EXPECT_GE(look.hairStyle, 0);
      EXPECT_LT(look.hairStyle, content::kHairStyles);
    }
  EXPECT_TRUE(content::faceLookOf("face", look));
  // Rejected in turn: a kit picture, a country past the last one (0 to 7), a face index out of
  // range, an index that is no number, and an empty name.
  for (const char* other : {"kit/0", "face/8/0", "face/0/6", "face/x", ""})
    EXPECT_FALSE(content::faceLookOf(other, look)) << other;
}

}  // namespace
