/*
 * Checks the engine's number, rectangle, class name and callback helpers against results worked
 * out by hand. The velocity cases also depend on the global step, held at 0.016, and the class
 * names on a shared registry. The random step keeps no state of its own, so the caller feeds each
 * result back in as the next seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/OrbCallback.h"
#include "engine/OrbG.h"
#include "engine/OrbRect.h"
#include "engine/OrbU.h"
#include "runtime/values/ClassRegistry.h"
#include "tests/engine/ElapsedGuard.h"

namespace {

struct VelocityCase {
  // Filled by position in the cases below, so the order matters: swapping drag and max would still
  // compile.
  double velocity, acceleration, drag, max, expected;
};

class OrbUVelocity : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(OrbUVelocity, StepsOneElapsed) {
  const ElapsedGuard step(0.016);
  const auto c = GetParam();
  EXPECT_NEAR(OrbU::computeVelocity(c.velocity, c.acceleration, c.drag, c.max), c.expected, 1e-12);
}

// Drag takes 100 × 0.016 = 1.6 per step towards zero: 5 becomes 3.4, −5 becomes −3.4, and 1 stops
// at 0 instead of reaching −0.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrbUVelocity,
    ::testing::Values(VelocityCase{20000, 0, 0, 10000, 20000},  // the sentinel never clamps
                      VelocityCase{20000, 0, 0, 9999, 9999},
                      VelocityCase{-20000, 0, 0, 9999, -9999},
                      VelocityCase{1, 0, 100, 10000, 0},  // drag stops at zero
                      VelocityCase{5, 0, 100, 10000, 3.4}, VelocityCase{-5, 0, 100, 10000, -3.4},
                      VelocityCase{0, 100, 0, 10000, 1.6},
                      VelocityCase{0, 100, 5000, 10000, 1.6}));  // acceleration wins over drag

TEST(OrbU, SeededStepIsExactAndStateless) {
  // Worked out by hand in exact integers: n = trunc(seed × (2^31 − 1)), (69621 × n) mod (2^31 − 1).
  const std::pair<double, double> steps[] = {
      {0, 0},
      {1, 0},
      {0.5, 0.4999837900977506},
      {-0.5, -0.4999837900977506},  // the remainder keeps the dividend's sign
      {0.25, 0.24997568514662594},
      {0.24997568514662594, 0.5571755932444593},
      {0.5571755932444593, 0.12197727250027343},
  };
  // For 0.5, n is 1073741823 and the remainder 1073707013, which over 2^31 − 1 gives 0.49998. A
  // seed of 1 makes n the modulus itself, so the result is 0, and a chain that reaches 0 stays
  // there.
  for (const auto& [seed, next] : steps) EXPECT_EQ(OrbU::srand(seed), next) << seed;
  double seed = 0.25;
  for (int i = 0; i < 1000; ++i) {
    seed = OrbU::srand(seed);
    ASSERT_GE(seed, 0);
    ASSERT_LT(seed, 1);
  }
}

TEST(OrbU, NumericHelpers) {
  EXPECT_EQ(OrbU::floor(-1.5), -2);
  EXPECT_EQ(OrbU::floor(-2), -2);
  EXPECT_EQ(OrbU::floor(1.5), 1);
  EXPECT_EQ(OrbU::ceil(1.2), 2);
  EXPECT_EQ(OrbU::ceil(-1.2), -1);
  EXPECT_EQ(OrbU::bound(5, 0, 3), 3);
  EXPECT_EQ(OrbU::toInt32(std::nan("")), 0);
  // Values wrap modulo 2^32: 2^32 + 5 gives 5, and −1 gives the largest unsigned value.
  EXPECT_EQ(OrbU::toInt32(4294967296.0 + 5), 5);
  EXPECT_EQ(OrbU::toUint32(-1), 0xFFFFFFFFu);
  EXPECT_EQ(OrbU::formatTime(65.4, true), "1:05.40");
  EXPECT_EQ(OrbU::formatTime(5), "0:05");
}

TEST(OrbRect, EdgesDoNotOverlap) {
  const OrbRect a(0, 0, 10, 10);
  EXPECT_FALSE(a.overlaps(OrbRect(10, 0, 5, 5)));
  EXPECT_TRUE(a.overlaps(OrbRect(9.999, 0, 5, 5)));
  // Spans y −5..0, so it meets the first rectangle only along the line y = 0.
  EXPECT_FALSE(a.overlaps(OrbRect(0, -5, 5, 5)));
}

namespace pkg {
struct Thing {
  // Makes the type polymorphic, so typeid through a base reference finds the real class.
  virtual ~Thing() = default;
};
struct Other : Thing {};
}  // namespace pkg

TEST(OrbU, ClassNamesThroughTheRegistry) {
  // The registered name has a part, sub, that the C++ name lacks, so finding it in the result
  // shows that the registry was asked. Its double colon comes back as a dot.
  rt::ClassRegistry::addName("pkg.sub::Thing", typeid(pkg::Thing));
  const pkg::Thing thing;
  EXPECT_EQ(OrbU::getClassName(thing), "pkg.sub.Thing");
  EXPECT_EQ(OrbU::getClassName(thing, true), "Thing");
  // Unregistered classes still get a stable name of their own.
  const pkg::Other other;
  EXPECT_EQ(OrbU::getClassName(other, true), "Other");
  EXPECT_FALSE(OrbU::compareClassNames(thing, other));
}

TEST(OrbCallback, ComparesByIdentity) {
  int calls = 0;
  const OrbCallback a([&] { ++calls; });
  const OrbCallback copy = a;
  // The same code in a second lambda is still another callback, while a copy shares the identity
  // of its source.
  const OrbCallback b([&] { ++calls; });
  EXPECT_EQ(a, copy);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(OrbCallback() == a);
  copy();
  EXPECT_EQ(calls, 1);
}

}  // namespace
