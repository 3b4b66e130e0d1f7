// The figures' motions as the scene draws them: every state of the avatar, the keeper, the
// defender and the diver, played frame by frame, keeps every mesh out of the grass; the
// defender, whose head and body lean by keys of their own beside its limbs, stays in one
// piece; and a defender back from a slide runs exactly as one that never slid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "backends/interactive/Meshes.h"
#include "content/PlayScreen.h"
#include "core/ObjectPoolManager.h"
#include "goalkeeping/GoalManager.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "run/Enemy.h"

namespace interactive {
namespace {

using platform::Animator;
using platform::GameObject;
using platform::Vec3;

constexpr float kStep = 1.0f / 60;
constexpr float kGrass = -0.025f;  // the pitch is at 0; a sole may press into the grass this far

// The lowest point of every mesh under `o`, in world units, through the real vertices, and
// the part it is on.
struct Low {
  float y = 1e9f;
  std::string part;
};
Low lowest(const GameObject* o) {
  static std::array<Mesh, kMeshKinds> meshes;
  Low low;
  if (auto* r = o->getComponent<platform::MeshRenderer>()) {
    Mesh& m = meshes[std::size_t(r->mesh)];
    if (m.empty()) m = makeMesh(r->mesh);
    for (const MeshVertex& v : m) low.y = std::min(low.y, o->transformPoint(v.p).y);
    low.part = o->name;
  }
  for (int i = 0; i < o->childCount(); ++i)
    if (Low c = lowest(o->child(i)); c.y < low.y) low = {c.y, o->name + "/" + c.part};
  return low;
}

struct Figures : testing::Test {
  platform::Engine engine{7};
  content::PlayScreen screen{engine};
  void SetUp() override {
    content::buildPlayScreen(screen);
    engine.step();
  }
  GameObject* avatar() { return PlayerManager::Instance(engine)->player->gameObject(); }
  GameObject* keeper() { return GoalManager::Instance(engine)->animator->gameObject(); }
  GameObject* diver() { return PlayerManager::Instance(engine)->player->diver; }
  Enemy* defender() {
    GameObject* o = ObjectPoolManager::Instance(engine)->SpawnFromPool(
        "enemy", {0, 0, 20}, platform::Quat::fromEuler({0, 180, 0}));
    return o->getComponent<Enemy>();
  }
  // Plays `state` on `layer` (the other layers as the game sets them for it) and calls
  // `look` after each frame for `seconds`.
  template <class Look>
  void play(Animator& a, int layer, const char* state, float weightOfLayer1, float seconds,
            Look look) {
    a.setLayerWeight(1, weightOfLayer1);
    a.play(state, layer, 0);
    for (float t = 0; t < seconds; t += kStep) {
      a.advance(kStep);
      look(t);
    }
  }
};

struct Motion {
  const char* figure;  // avatar, keeper, defender, diver
  int layer;
  const char* state;
  float layer1;       // weight of layer 1 while it plays, as the game sets it
  const char* flags;  // the bools that hold the state (space-separated)
};

class OutOfTheGrass : public Figures, public testing::WithParamInterface<Motion> {};

TEST_P(OutOfTheGrass, EveryFrame) {
  const Motion m = GetParam();
  const std::string figure = m.figure;
  GameObject* root = figure == "avatar"   ? avatar()
                     : figure == "keeper" ? keeper()
                     : figure == "diver"  ? diver()
                                          : defender()->gameObject();
  Animator& a = *root->getComponent<Animator>();
  const float ground = root->parent()->position().y;
  std::istringstream flags(m.flags);
  for (std::string f; flags >> f;) a.setBool(f, true);
  Low low;
  float when = 0;
  play(a, m.layer, m.state, m.layer1, 2.6f, [&](float t) {
    if (Low l = lowest(root); l.y < low.y) low = l, when = t;
    if (t < kStep) {
      EXPECT_EQ(a.currentState(m.layer), m.state);
    }
  });
  EXPECT_GE(low.y - ground, kGrass) << low.part << " at " << when << " s";
}

INSTANTIATE_TEST_SUITE_P(
    States, OutOfTheGrass,
    testing::Values(Motion{"avatar", 0, "Idle", 0, ""}, Motion{"avatar", 0, "Shoot", 0, "shoot"},
                    Motion{"avatar", 1, "Running", 1, ""}, Motion{"avatar", 1, "StepLeft", 1, ""},
                    Motion{"avatar", 1, "StepRight", 1, ""}, Motion{"avatar", 1, "Jump", 1, ""},
                    Motion{"keeper", 1, "Idle", 1, ""},
                    Motion{"keeper", 1, "DiveLeftTop", 1, "left up"},
                    Motion{"keeper", 1, "DiveRightTop", 1, "right up"},
                    Motion{"keeper", 1, "DiveLeftBottom", 1, "left down"},
                    Motion{"keeper", 1, "DiveRightBottom", 1, "right down"},
                    Motion{"keeper", 1, "DiveDown", 1, "down"},
                    Motion{"keeper", 1, "DiveUp", 1, "up"}, Motion{"defender", 0, "running", 1, ""},
                    Motion{"defender", 0, "slide", 0, "slide"},
                    Motion{"diver", 0, "DiveIn", 0, ""}),
    [](const testing::TestParamInfo<Motion>& i) {
      return std::string(i.param.figure) + "_" + i.param.state;
    });

// The defender's head, body and limbs are three children keyed apart: through the run, the
// slide and the getting up they keep the distances they have standing.
TEST_F(Figures, DefenderLeansInOnePiece) {
  Enemy* e = defender();
  GameObject* f = e->gameObject();
  GameObject* limbs = f->findChild("Limbs");
  auto joints = [&] {
    const float s = f->lossyScale().x;
    const Vec3 head = f->findChild("Head")->position(), body = f->findChild("Body")->position();
    return std::array<float, 4>{(head - body).length() / s,
                                (limbs->findChild("ArmL")->position() - body).length() / s,
                                (limbs->findChild("ArmR")->position() - head).length() / s,
                                (limbs->findChild("LegL")->position() - head).length() / s};
  };
  // Standing: the parts where the figure builds them.
  for (const char* part : {"Limbs", "Body", "Head"}) {
    GameObject* p = f->findChild(part);
    p->localPosition = {0,
                        part == std::string("Limbs")  ? 0
                        : part == std::string("Body") ? 1.15f
                                                      : 1.62f,
                        0};
    p->localRotation = platform::Quat::fromEuler({0, 180, 0});
  }
  const std::array<float, 4> standing = joints();
  e->animator->setBool("slide", true);
  std::array<float, 4> worst{}, when{};
  play(*e->animator, 0, "slide", 0, 3.0f, [&](float t) {
    const std::array<float, 4> now = joints();
    for (std::size_t i = 0; i < now.size(); ++i)
      if (const float d = std::fabs(now[i] - standing[i]); d > worst[i]) worst[i] = d, when[i] = t;
  });
  for (std::size_t i = 0; i < worst.size(); ++i)
    EXPECT_LT(worst[i], 0.04f) << "joint pair " << i << " at " << when[i] << " s";
  EXPECT_EQ(e->animator->currentState(0), "runOn") << "up and running again";
}

// A copy that slid and is spawned again takes up the run exactly as a fresh one: every part
// the slide moved is keyed by the run too.
TEST_F(Figures, DefenderBackFromASlideRunsAsNew) {
  Enemy* slid = defender();
  Enemy* fresh = defender();
  slid->animator->setLayerWeight(1, 0);
  slid->animator->setBool("slide", true);
  for (int i = 0; i < 60; ++i) slid->animator->advance(kStep);  // low on the grass
  ASSERT_EQ(slid->animator->currentState(0), "slide");
  slid->onSpawned();
  for (Enemy* e : {slid, fresh}) {
    e->animator->play("running", 0, 0.3f);
    e->animator->play("armsRun", 1, 0.3f);
    e->animator->advance(kStep);
    e->animator->advance(kStep);
  }
  auto compare = [](auto& self, const GameObject* a, const GameObject* b) -> void {
    ASSERT_EQ(a->childCount(), b->childCount());
    for (int i = 0; i < a->childCount(); ++i) {
      const GameObject *x = a->child(i), *y = b->child(i);
      const Vec3 dp = x->localPosition - y->localPosition;
      const Vec3 fx = x->localRotation.rotate({0, 0, 1}), fy = y->localRotation.rotate({0, 0, 1});
      const Vec3 ux = x->localRotation.rotate({0, 1, 0}), uy = y->localRotation.rotate({0, 1, 0});
      EXPECT_LT(dp.length(), 1e-4f) << x->name;
      EXPECT_LT((fx - fy).length() + (ux - uy).length(), 1e-4f) << x->name;
      self(self, x, y);
    }
  };
  compare(compare, slid->gameObject(), fresh->gameObject());
}

}  // namespace
}  // namespace interactive
