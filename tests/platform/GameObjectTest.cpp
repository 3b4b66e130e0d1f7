/*
 * Checks the life cycle of components and the object tree: wake and enable order, start and
 * update, copying, transforms and re-parenting. Probes write entries such as a.awake into a
 * journal, so the order of calls can be compared exactly. Between beginBuild and endBuild nothing
 * wakes; endBuild then runs the awakes before the first enable, while outside a build a component
 * wakes as it is added. Several tests clear the journal after the set-up so that only the calls
 * under test remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestSupport.h"

using namespace platform;
using testing_support::addProbe;
using testing_support::Probe;
using Journal = std::vector<std::string>;

namespace {

// The tolerance absorbs the rounding of float rotations and scales.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(GameObjectTest, EndBuildWakesEveryComponentBeforeAnyOnEnable) {
  Engine e;
  Journal j;
  e.beginBuild();
  GameObject* a = e.createObject("a");
  GameObject* hidden = e.createObject("hidden");
  // An inactive object still gets its awake in endBuild, but no enable.
  hidden->setActive(false);
  addProbe(a, j, "a");
  addProbe(hidden, j, "h");
  addProbe(e.createObject("b", a), j, "b");
  EXPECT_TRUE(j.empty()) << "nothing wakes while building";
  e.endBuild();
  EXPECT_EQ(j, (Journal{"a.awake", "h.awake", "b.awake", "a.enable", "b.enable"}));
}

TEST(GameObjectTest, OnEnableOnlyWhenBecomingActiveInHierarchy) {
  Engine e;
  Journal j;
  e.beginBuild();
  GameObject* root = e.createObject("root");
  GameObject* kid = e.createObject("kid", root);
  GameObject* off = e.createObject("off", root);
  GameObject* grandkid = e.createObject("grandkid", kid);
  // Inactive by its own flag, so switching root off and on passes it by both times.
  off->setActive(false);
  addProbe(root, j, "root");
  addProbe(kid, j, "kid");
  addProbe(off, j, "off");
  addProbe(grandkid, j, "gk");
  e.endBuild();
  j.clear();

  root->setActive(true);  // already active: nothing
  kid->setActive(true);
  EXPECT_TRUE(j.empty());

  root->setActive(false);
  EXPECT_EQ(j, (Journal{"root.disable", "kid.disable", "gk.disable"}))
      << "the child that was already inactive is not told";
  EXPECT_FALSE(grandkid->activeInHierarchy());
  EXPECT_TRUE(grandkid->activeSelf());
  j.clear();

  kid->setActive(false);  // under an inactive parent: no change in the hierarchy
  kid->setActive(true);
  EXPECT_TRUE(j.empty());

  root->setActive(true);
  EXPECT_EQ(j, (Journal{"root.enable", "kid.enable", "gk.enable"}));
  EXPECT_FALSE(off->activeInHierarchy());
}

TEST(GameObjectTest, StartRunsOnceBeforeFirstUpdateOnlyWhileActiveAndEnabled) {
  Engine e;
  Journal j;
  e.beginBuild();
  GameObject* o = e.createObject("o");
  Probe* p = addProbe(o, j, "p");
  Probe* q = addProbe(e.createObject("q"), j, "q");
  // Disables the component, not its object: q gets neither start nor update although its object is
  // active.
  q->enabled = false;
  e.endBuild();
  j.clear();
  // Switched off before the first step, so start has to wait until the object is active again. Of
  // the four steps only the last three update p.
  o->setActive(false);
  e.step();
  EXPECT_EQ(p->updates, 0);
  o->setActive(true);
  testing_support::run(e, 3);
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(q->updates, 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "p.start"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "q.start"), 0);
}

TEST(GameObjectTest, AddComponentOutsideBuildWakesAtOnce) {
  Engine e;
  GameObject* o = e.createObject("o");
  struct Counter : Behaviour<Counter> {
    int awakes = 0, enables = 0;
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
  };
  auto* c = o->addComponent<Counter>();
  EXPECT_EQ(c->awakes, 1);
  EXPECT_EQ(c->enables, 1);
  GameObject* off = e.createObject("off");
  off->setActive(false);
  // awake comes at once even on an inactive object, while onEnable depends on the object being
  // active.
  auto* d = off->addComponent<Counter>();
  EXPECT_EQ(d->awakes, 1);
  EXPECT_EQ(d->enables, 0);
}

TEST(GameObjectTest, InstantiateCopiesTreeRemapsReferencesAndWakesCopies) {
  Engine e;
  Journal j;
  e.beginBuild();
  GameObject* tpl = e.createObject("Defender");
  tpl->tag = "Enemy";
  tpl->localPosition = {1, 2, 3};
  GameObject* body = e.createObject("Body", tpl);
  Probe* top = addProbe(tpl, j, "top");
  Probe* inner = addProbe(body, j, "inner");
  // This reference stays inside the template, while the one given to inner leads out of it.
  // Copying must redirect the first and leave the second alone.
  top->peer = inner;
  Probe* outside = addProbe(e.createObject("outside"), j, "out");
  inner->peer = outside;
  // The copy takes over this flag, so instantiate gives it only its awakes and the enables follow
  // on setActive(true).
  tpl->setActive(false);
  e.endBuild();
  j.clear();

  GameObject* pool = e.createObject("pool");
  GameObject* copy = e.instantiate(*tpl, pool);
  ASSERT_NE(copy, tpl);
  EXPECT_EQ(copy->name, "Defender");
  EXPECT_EQ(copy->tag, "Enemy");
  EXPECT_EQ(copy->parent(), pool);
  EXPECT_FALSE(copy->activeSelf()) << "copies keep the template's active flag";
  ASSERT_EQ(copy->childCount(), 1);
  auto* ctop = copy->getComponent<Probe>();
  auto* cinner = copy->child(0)->getComponent<Probe>();
  ASSERT_TRUE(ctop && cinner);
  EXPECT_EQ(ctop->peer, cinner) << "references into the template point into the copy";
  EXPECT_EQ(cinner->peer, outside) << "references outside the template are kept";
  EXPECT_EQ(cinner->gameObject(), copy->child(0));
  EXPECT_EQ(j, (Journal{"top.awake", "inner.awake"}));
  j.clear();
  copy->setActive(true);
  EXPECT_EQ(j, (Journal{"top.enable", "inner.enable"}));
  // The copy has a Body too, and the original sits under an inactive template, so find must not
  // skip inactive objects.
  EXPECT_EQ(e.find("Body"), body) << "find returns the first in creation order";
}

TEST(GameObjectTest, InstantiateDuringBuildDefersAwakeToEndBuild) {
  Engine e;
  Journal j;
  e.beginBuild();
  GameObject* tpl = e.createObject("tpl");
  addProbe(tpl, j, "t");
  // The copy joins the build in progress, so both awakes come before both enables, just as for two
  // objects created by hand.
  e.instantiate(*tpl);
  EXPECT_TRUE(j.empty());
  e.endBuild();
  EXPECT_EQ(j, (Journal{"t.awake", "t.awake", "t.enable", "t.enable"}));
}

TEST(GameObjectTest, WorldTransformComposesRotationAndScale) {
  Engine e;
  GameObject* parent = e.createObject("parent");
  parent->localPosition = {10, 0, 0};
  parent->setEulerAngles({0, 90, 0});
  parent->localScale = {2, 2, 2};
  GameObject* kid = e.createObject("kid", parent);
  kid->localPosition = {0, 0, 1};
  // Yaw 90 turns +z into +x; scale 2 doubles the offset.
  expectNear(kid->position(), {12, 0, 0});
  expectNear(kid->lossyScale(), {2, 2, 2});
  // Goes back through the parent's transform: the world offset (0, 4, 0) lies along the yaw axis,
  // so the rotation leaves it alone and the scale of 2 halves it to (0, 2, 0).
  kid->setPosition({10, 4, 0});
  expectNear(kid->localPosition, {0, 2, 0});
  expectNear(kid->position(), {10, 4, 0});
  expectNear(kid->inverseTransformPoint(kid->transformPoint({1, 2, 3})), {1, 2, 3});

  Quat world = Quat::fromEuler({0, 45, 0});
  kid->setRotation(world);
  expectNear(kid->rotation().rotate({0, 0, 1}), world.rotate({0, 0, 1}));

  // Re-parenting keeps the local transform unless asked to keep the world one.
  GameObject* other = e.createObject("other");
  // This is (10, 4, 0). other sits unturned and unscaled at the origin, so keeping the world
  // transform makes the local position equal to it. The plain setParent that follows keeps that
  // local value, and the world position changes instead.
  Vec3 before = kid->position();
  kid->setParent(other, true);
  expectNear(kid->position(), before);
  expectNear(kid->lossyScale(), {2, 2, 2});
  kid->setParent(parent);
  expectNear(kid->localPosition, before);
  EXPECT_EQ(other->childCount(), 0);
  EXPECT_EQ(parent->findChild("kid"), kid);
  EXPECT_EQ(parent->child(5), nullptr);
}

TEST(GameObjectTest, ReparentingUnderInactiveParentDeactivatesAndCycleIsRefused) {
  Engine e;
  Journal j;
  e.beginBuild();
  GameObject* a = e.createObject("a");
  GameObject* b = e.createObject("b", a);
  GameObject* shelf = e.createObject("shelf");
  shelf->setActive(false);
  addProbe(b, j, "b");
  e.endBuild();
  j.clear();
  // b's own flag stays on, but it leaves the active hierarchy through its new parent, so its
  // components are told they are disabled.
  b->setParent(shelf);
  EXPECT_EQ(j, (Journal{"b.disable"}));
  a->setParent(b);  // fine: b has left a
  EXPECT_EQ(a->parent(), b);
  // By now b is under shelf and a is under b, so a is a descendant of b. The call is ignored and b
  // keeps its parent.
  b->setParent(a);  // would be a cycle
  EXPECT_EQ(b->parent(), shelf);
}

TEST(GameObjectTest, DeactivationInsideOnEnableIsNotUndone) {
  // A component that hides a child when its object appears: the child must end up
  // inactive and its components must not be told they were enabled.
  Engine e;
  Journal j;
  struct HideChild : Behaviour<HideChild> {
    // Runs in the middle of the activation of o, before the child's components have been told
    // anything.
    void onEnable() override { gameObject()->child(0)->setActive(false); }
  };
  e.beginBuild();
  GameObject* o = e.createObject("o");
  GameObject* kid = e.createObject("kid", o);
  o->addComponent<HideChild>();
  addProbe(kid, j, "kid");
  o->setActive(false);
  kid->setActive(true);
  e.endBuild();
  j.clear();
  // Activation has to look at kid's state when it gets there and not rely on a list made
  // beforehand. kid receives neither enable nor disable, because it was inactive in the hierarchy
  // before and stays so.
  o->setActive(true);
  EXPECT_FALSE(kid->activeInHierarchy());
  EXPECT_TRUE(j.empty()) << testing::PrintToString(j);
}
