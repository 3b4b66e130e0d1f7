/*
 * Checks Euler conversion by rotating sample vectors and comparing the results within a tolerance.
 * Comparing vectors rather than angles matters because different triples can describe one
 * rotation.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"

using namespace platform;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTest, EulerAppliesZThenXThenY) {
  expectNear(Quat::fromEuler({0, 90, 0}).rotate({0, 0, 1}), {1, 0, 0});
  expectNear(Quat::fromEuler({90, 0, 0}).rotate({0, 0, 1}), {0, -1, 0});
  expectNear(Quat::fromEuler({0, 0, 90}).rotate({1, 0, 0}), {0, 1, 0});
  Vec3 v{0.3f, -0.5f, 0.8f};
  Vec3 d{30, 40, 50};
  // The innermost rotation acts first, so this spells out z by 50, then x by 30, then y by 40
  // degrees.
  Vec3 byParts =
      Quat::fromEuler({0, d.y, 0})
          .rotate(Quat::fromEuler({d.x, 0, 0}).rotate(Quat::fromEuler({0, 0, d.z}).rotate(v)));
  expectNear(Quat::fromEuler(d).rotate(v), byParts);
  // 30 and 60 degrees about y add up to 90, which carries +z to +x.
  expectNear((Quat::fromEuler({0, 30, 0}) * Quat::fromEuler({0, 60, 0})).rotate({0, 0, 1}),
             {1, 0, 0});
  expectNear(Quat::fromEuler(d).inverse().rotate(Quat::fromEuler(d).rotate(v)), v);
}

TEST(MathTest, ToEulerRoundTripsInEditorRange) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, 200, 5}, {80, 350, 270}, {0, 180, 0}};
  for (Vec3 d : cases) {
    Vec3 back = Quat::fromEuler(d).toEuler();
    for (float c : {back.x, back.y, back.z}) {
      // Negative input must come back wrapped: -10 may return as 350, but not as -10.
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 360.0f);
    }
    // Same rotation, whatever the triple.
    Vec3 v{0.2f, 0.7f, -0.4f};
    expectNear(Quat::fromEuler(back).rotate(v), Quat::fromEuler(d).rotate(v));
  }
  expectNear(Quat::fromEuler({10, 20, 30}).toEuler(), {10, 20, 30});
  // Gimbal lock still gives the same rotation.
  Vec3 v{0.2f, 0.7f, -0.4f};
  // At x = 90 the y and z turns share one axis, so the triple is not unique.
  expectNear(Quat::fromEuler(Quat::fromEuler({90, 30, 10}).toEuler()).rotate(v),
             Quat::fromEuler({90, 30, 10}).rotate(v));
}
