/*
 * Checks trigger contacts: who is told, how often, and when two shapes count as overlapping. The
 * first tests place objects, step the engine and read a journal that the Touchers share; a pair is
 * reported to both sides when it begins and not again until it has ended. The shape tests call
 * ContactSystem::overlaps directly, without a step. The distances rely on default boxes one unit
 * wide and default spheres of radius 0.5.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace platform;

namespace {

// Records "<own object> met <other's tag>/<other's name>".
struct Toucher : Behaviour<Toucher> {
  // Has to be set before the first contact, since the handler writes through it unchecked; body()
  // does so.
  std::vector<std::string>* journal = nullptr;
  bool hideOther = false;
  void onTriggerEnter(TriggerVolume& other) override {
    journal->push_back(gameObject()->name + " met " + other.gameObject()->tag + "/" +
                       other.gameObject()->name);
    // Happens after the entry is written but while the contacts of this step are still being
    // delivered, so it can affect pairs that come later in the same step.
    if (hideOther) other.gameObject()->setActive(false);
  }
};

struct ContactsTest : testing::Test {
  Engine e;
  std::vector<std::string> j;
  GameObject* body(const char* name, const char* tag, Vec3 at, TriggerVolume::Shape shape) {
    GameObject* o = e.createObject(name);
    o->tag = tag;
    o->localPosition = at;
    o->addComponent<TriggerVolume>()->shape = shape;
    o->addComponent<Toucher>()->journal = &j;
    return o;
  }
};

}  // namespace

TEST_F(ContactsTest, FiresOncePerEntryOnBothSides) {
  GameObject* player = body("Player", "Player", {0, 0, 0}, TriggerVolume::Shape::Box);
  GameObject* medal = body("Medal", "Gold", {5, 0, 0}, TriggerVolume::Shape::Sphere);
  e.step();
  EXPECT_TRUE(j.empty());
  medal->localPosition = {0.5f, 0, 0};
  e.step();
  EXPECT_EQ(j, (std::vector<std::string>{"Player met Gold/Medal", "Medal met Player/Player"}));
  testing_support::run(e, 5);  // still overlapping: nothing new
  EXPECT_EQ(j.size(), 2u);
  // Contacts are worked out during a step, so the step after this move is needed for the pair to
  // end before the medal returns.
  medal->localPosition = {5, 0, 0};
  e.step();
  medal->localPosition = {0, 0, 0};
  e.step();
  EXPECT_EQ(j.size(), 4u) << "a new entry after separating";
  (void)player;
}

TEST_F(ContactsTest, DeactivationEndsPairsAndInactiveVolumesNeverTouch) {
  GameObject* a = body("A", "Player", {0, 0, 0}, TriggerVolume::Shape::Box);
  GameObject* b = body("B", "Enemy", {0, 0, 0}, TriggerVolume::Shape::Box);
  e.step();
  ASSERT_EQ(j.size(), 2u);
  // Switching an object off ends its pairs even without a step in between, so the next step
  // reports both sides again and 2 entries become 4.
  b->setActive(false);  // back to the pool ...
  b->setActive(true);   // ... and out again at the same place, same frame
  e.step();
  EXPECT_EQ(j.size(), 4u) << "a recycled object enters anew";
  b->setActive(false);
  testing_support::run(e, 3);
  EXPECT_EQ(j.size(), 4u);
  // Set while the object is inactive, so that it comes back active but with its volume off.
  b->getComponent<TriggerVolume>()->enabled = false;
  b->setActive(true);
  e.step();
  EXPECT_EQ(j.size(), 4u) << "a disabled volume does not touch";
  (void)a;
}

TEST_F(ContactsTest, HandlerHidingTheOtherStillTellsBothSidesOnce) {
  GameObject* player = body("Player", "Player", {0, 0, 0}, TriggerVolume::Shape::Box);
  player->getComponent<Toucher>()->hideOther = true;
  body("Medal", "Gold", {0, 0, 0}, TriggerVolume::Shape::Sphere);
  body("Other", "Enemy", {0, 0, 0}, TriggerVolume::Shape::Sphere);
  e.step();
  // Player meets Medal first (registration order); both hear of it. The medal's later pairs
  // are gone with it; Player still meets Other, which it then hides.
  EXPECT_EQ(j, (std::vector<std::string>{"Player met Gold/Medal", "Medal met Player/Player",
                                         "Player met Enemy/Other", "Other met Player/Player"}));
}

TEST(ContactsShapeTest, OverlapUsesWorldSpaceWithRotationAndScale) {
  struct Case {
    const char* what;
    TriggerVolume::Shape sa, sb;
    Vec3 posB, eulerB, scaleB;
    bool expected;
  };
  using S = TriggerVolume::Shape;
  // A box scaled by 3 reaches 1.5, and with the other's 0.5 that is 2.0, so 1.9 overlaps. A box
  // turned by 45 degrees reaches 0.707 along x, 1.207 in all, so 1.15 overlaps and 1.25 does not.
  // The sphere near the corner is 0.4 away on two axes, about 0.57 in a straight line and more
  // than its radius, although its bounding box would overlap. A sphere uses its largest scale
  // axis, here 3, even along x.
  const Case cases[] = {
      {"boxes apart", S::Box, S::Box, {1.1f, 0, 0}, {}, {1, 1, 1}, false},
      {"boxes touching", S::Box, S::Box, {0.99f, 0, 0}, {}, {1, 1, 1}, true},
      {"box scaled up reaches", S::Box, S::Box, {1.9f, 0, 0}, {}, {3, 1, 1}, true},
      {"box turned 45 reaches", S::Box, S::Box, {1.15f, 0, 0}, {0, 45, 0}, {1, 1, 1}, true},
      {"box turned 45 misses", S::Box, S::Box, {1.25f, 0, 0}, {0, 45, 0}, {1, 1, 1}, false},
      {"spheres apart", S::Sphere, S::Sphere, {1.01f, 0, 0}, {}, {1, 1, 1}, false},
      {"sphere scaled by largest", S::Sphere, S::Sphere, {1.9f, 0, 0}, {}, {1, 3, 1}, true},
      {"sphere near box corner", S::Box, S::Sphere, {0.9f, 0.9f, 0}, {}, {1, 1, 1}, false},
      {"sphere on box face", S::Box, S::Sphere, {0.95f, 0.3f, 0}, {}, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    Engine e;
    GameObject* a = e.createObject("a");
    auto* va = a->addComponent<TriggerVolume>();
    va->shape = c.sa;
    GameObject* b = e.createObject("b");
    b->localPosition = c.posB;
    b->setEulerAngles(c.eulerB);
    b->localScale = c.scaleB;
    auto* vb = b->addComponent<TriggerVolume>();
    vb->shape = c.sb;
    EXPECT_EQ(ContactSystem::overlaps(*va, *vb), c.expected) << c.what;
    // Asked both ways round, which for the mixed rows covers box against sphere and sphere against
    // box.
    EXPECT_EQ(ContactSystem::overlaps(*vb, *va), c.expected) << c.what;
  }
}

TEST(ContactsShapeTest, ParentTransformMovesTheVolume) {
  Engine e;
  GameObject* a = e.createObject("a");
  auto* va = a->addComponent<TriggerVolume>();
  GameObject* rig = e.createObject("rig");
  rig->localPosition = {10, 0, 0};
  GameObject* b = e.createObject("b", rig);
  auto* vb = b->addComponent<TriggerVolume>();
  // The world centre is 10 - 10 = 0, right on a. Scaling the rig by 2 turns the offset into -20
  // and the centre into -10, out of reach even though the box is twice as large.
  vb->center = {-10, 0, 0};  // a local offset, scaled and turned with the object
  EXPECT_TRUE(ContactSystem::overlaps(*va, *vb));
  rig->localScale = {2, 2, 2};
  EXPECT_FALSE(ContactSystem::overlaps(*va, *vb));
}
