// The runner's command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/headless/HeadlessOptions.h"

namespace headless {
namespace {

TEST(HeadlessOptions, ParsesTheFixedInterface) {
  const auto o =
      HeadlessOptions::parse({"--content", "a.swf", "--frames", "30", "--frame-ms", "16", "--seed",
                              "7", "--input", "in.txt", "--screenshot", "3:a.png", "--screenshot",
                              "30:b.png", "--log", "-", "--audio-out", "o.wav", "--timing"});
  EXPECT_EQ(o.content, "a.swf");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.frameMs, 16);
  EXPECT_EQ(o.seed, 7u);
  // Stops the test here on a wrong count, before the second element is indexed.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].frame, 30);
  EXPECT_EQ(o.screenshots[1].path, "b.png");
  EXPECT_EQ(o.logPath, "-");
  EXPECT_TRUE(o.timing);
  // No arguments at all is valid and gives the defaults, with the seed left unset rather than
  // zero.
  const auto d = HeadlessOptions::parse({});
  EXPECT_EQ(d.frames, 1);
  EXPECT_EQ(d.frameMs, 33);
  EXPECT_FALSE(d.seed.has_value());
  EXPECT_EQ(d.timingFrom, 1);
  // The largest frame length accepted; 1001 is among the refused values below.
  EXPECT_EQ(HeadlessOptions::parse({"--frame-ms", "1000"}).frameMs, 1000);
  // Giving a first frame for the timing turns timing on without --timing.
  const auto later = HeadlessOptions::parse({"--timing-from", "140"});
  EXPECT_TRUE(later.timing);
  EXPECT_EQ(later.timingFrom, 140);
}

TEST(HeadlessOptions, RejectsBadOptions) {
  // Covers malformed and out-of-range numbers, a missing value, unknown words, a screenshot after
  // the last frame, and options that exclude each other, such as a replay with an input script.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames", "x"},
      {"--frames", "-1"},
      {"--frame-ms", "0"},
      {"--frames"},
      {"--screenshot", "3"},
      {"--screenshot", "0:a.png"},
      {"--bogus", "1"},
      {"stray"},
      {"--timing-from", "0"},
      {"--seed", "1.5"},
      {"--frame-ms", "1001"},
      {"--frames", "2", "--screenshot", "3:a.png"},
      {"--replay", "a.owr", "--input", "in.txt"},
      {"--record", "b.owr", "--replay", "a.owr"},
  };
  for (const auto& args : bad) EXPECT_THROW(HeadlessOptions::parse(args), UsageError) << args[0];
}

}  // namespace
}  // namespace headless
