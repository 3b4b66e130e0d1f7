#include "core/Singleton.h"

#include <gtest/gtest.h>

namespace {

class Solo : public Singleton<Solo> {};

TEST(Singleton, EachEngineHasItsOwnInstanceOnceCreationHasRun) {
  platform::Engine first, second;
  first.beginBuild();
  Solo* a = first.createObject("Solo")->addComponent<Solo>();
  EXPECT_EQ(Solo::Instance(first), nullptr);  // not before creation has run
  first.endBuild();
  EXPECT_EQ(Solo::Instance(first), a);
  EXPECT_EQ(Solo::Instance(second), nullptr);
  Solo* b = second.createObject("Solo")->addComponent<Solo>();
  EXPECT_EQ(Solo::Instance(second), b);
  EXPECT_EQ(Solo::Instance(first), a);  // a second screen takes nothing from the first
}

TEST(Singleton, ACopyRegistersAsItselfAndLeavesTheOriginalInPlace) {
  platform::Engine engine;
  platform::GameObject* original = engine.createObject("Solo");
  Solo* a = original->addComponent<Solo>();
  engine.instantiate(*original);
  Solo* copy = Solo::Instance(engine);
  EXPECT_NE(copy, a);  // the later awake wins, as it did before
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject()->name, "Solo");
}

}  // namespace
