// The small values content asks the runtime for: random numbers, the clock, class names,
// memory, key codes and numbers as text.

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "runtime/player/Player.h"
#include "runtime/values/ClassRegistry.h"
#include "runtime/values/Keyboard.h"
#include "runtime/values/NumberText.h"
#include "runtime/values/Random.h"
#include "runtime/values/System.h"
#include "runtime/values/Timer.h"

namespace probe {
struct Base {
  // Being polymorphic lets the real class of an object be found through a reference to Base.
  virtual ~Base() = default;
};
struct Registered : Base {};
struct Unregistered : Base {};
}  // namespace probe

namespace rt {
namespace {

TEST(ValuesTest, NumbersAreWrittenInTheShortestDigitsWithExponentsOnlyFarOut) {
  const double inf = std::numeric_limits<double>::infinity();
  // The rows sit on both sides of each switch to exponents: 1e20 is written out and 1e21 is not,
  // 0.000001 is written out and 1e-7 is not. Negative zero loses its sign.
  const struct {
    double n;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123.456, "123.456"},
      {0.0000012, "0.0000012"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {-1.5e-7, "-1.5e-7"},
      {1e20, "100000000000000000000"},
      {1e21, "1e+21"},
      {1.25e22, "1.25e+22"},
      {std::nan(""), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberToString(c.n), c.text) << c.text;
}

TEST(ValuesTest, RandomIsInTheUnitIntervalAndRepeatsUnderASeed) {
  Random::seed(42);
  std::vector<double> first;
  for (int i = 0; i < 1000; ++i) {
    first.push_back(Random::next());
    EXPECT_GE(first.back(), 0.0);
    EXPECT_LT(first.back(), 1.0);
  }
  Random::seed(42);
  for (double v : first) EXPECT_EQ(Random::next(), v);
  Random::seed(std::nullopt);
}

TEST(ValuesTest, AStreamDrawsFromItsSeedWhileTheUsualGeneratorWaits) {
  Random::seed(42);
  const double a = Random::next();
  const double b = Random::next();
  // Seeding again and drawing once leaves b as the next number due, which is checked after the
  // stream has been used.
  Random::seed(42);
  EXPECT_EQ(Random::next(), a);
  const auto fromStream = [] {
    // A draw takes the top 53 bits of a 64-bit number and scales them by 2 to the power -53, so it
    // stays below 1.
    Random::setStream(7);
    const std::vector<double> drawn = {Random::next(), Random::next()};
    Random::setStream(std::nullopt);
    return drawn;
  };
  const auto first = fromStream();
  // Two draws came from the stream in between, yet the usual generator carries on exactly where it
  // stopped.
  EXPECT_EQ(Random::next(), b);
  EXPECT_EQ(fromStream(), first);
  // The generator is defined bit for bit, so every platform draws these numbers.
  EXPECT_EQ(first[0], double(std::mt19937_64(7)() >> 11) * 0x1.0p-53);
  Random::seed(std::nullopt);
}

TEST(ValuesTest, TimerFollowsThePlayersClock) {
  auto clock = std::make_shared<VirtualClock>();
  Player player(clock);
  // getTimer takes no argument, so it has to reach this clock through the player made above.
  clock->set(1234);
  EXPECT_EQ(getTimer(), 1234);
}

TEST(ValuesTest, ClassesAreFoundByQualifiedNameBothWays) {
  ClassRegistry::add<probe::Registered, probe::Base>("probe::Registered");
  auto made = ClassRegistry::create<probe::Base>("probe::Registered");
  ASSERT_TRUE(made);
  EXPECT_EQ(ClassRegistry::qualifiedName(*made), "probe::Registered");
  // An unknown name gives an empty pointer and doesn't throw.
  EXPECT_FALSE(ClassRegistry::create<probe::Base>("probe::Unregistered"));
  // A class never registered still tells its name.
  EXPECT_EQ(ClassRegistry::qualifiedName(static_cast<const probe::Base&>(probe::Unregistered{})),
            "probe::Unregistered");
}

TEST(ValuesTest, TotalMemoryIsTheResidentSizeAndGrowsWithTouchedMemory) {
  const uint64_t before = System::totalMemory();
  EXPECT_GT(before, 1u << 20);
  constexpr size_t kBlock = 16u << 20;
  // Pages fresh from the system: the allocator may hand out memory that earlier tests made
  // resident and gave back.
  void* mapped = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* block = static_cast<char*>(mapped);
  // Mapped pages become resident only when touched, so the whole block has to be written before
  // memory is measured again.
  std::memset(block, 1, kBlock);
  // Only half of the 16 MiB is asked for, which leaves room for other memory of the process being
  // given back meanwhile.
  EXPECT_GE(System::totalMemory(), before + kBlock / 2);
  EXPECT_EQ(block[kBlock - 1], 1);
  munmap(mapped, kBlock);
}

TEST(ValuesTest, KeyCodeHelpersGiveTheClassicCodes) {
  EXPECT_EQ(Keyboard::letter('A'), 65u);
  // Both cases of a letter share the key code of the capital: 'z' gives 90, the code of 'Z'.
  EXPECT_EQ(Keyboard::letter('z'), 90u);
  EXPECT_EQ(Keyboard::digit(9), 57u);
  EXPECT_EQ(Keyboard::numpad(0), 96u);
  EXPECT_EQ(Keyboard::function(1), 112u);
}

}  // namespace
}  // namespace rt
