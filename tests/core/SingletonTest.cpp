/*
 * Checks the lifetime of a singleton's static instance: null until endBuild runs creation, then
 * the component, and null again once the engine is destroyed.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

namespace {

class Solo : public Singleton<Solo> {};

TEST(Singleton, TheComponentOnItsObjectBecomesTheInstanceUntilItsEngineGoes) {
  {
    platform::Engine engine;
    engine.beginBuild();
    Solo* solo = engine.createObject("Solo")->addComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), nullptr);  // not before creation has run
    engine.endBuild();
    EXPECT_EQ(Solo::Instance(), solo);
  }
  EXPECT_EQ(Solo::Instance(), nullptr);
}

}  // namespace
