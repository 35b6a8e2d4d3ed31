/*
 * Tests the parsing of input scripts, from text and from files, and of the runner's command line.
 * The script tests check the order and values of the parsed events, then the messages of the
 * InputScriptError thrown for malformed text and unsuitable files. The option tests check parsed
 * values, defaults and the argument lists that must throw UsageError.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>

#include "tools/headless/HeadlessOptions.h"
#include "tools/headless/InputScript.h"

namespace headless {
namespace {

using A = InputEvent::Action;

TEST(InputScript, ParsesEveryActionInFileOrder) {
  const auto events = InputScript::parse(
      "# a comment\n"
      "\n"
      "2 move 10.5 20\n"
      "2 down\n"
      "3 up   # trailing comment\n"
      "4 click 100 200\n"
      "5 wheel -3\n"
      "6 keydown 48\n"
      "6 keyup 48\n"
      "7 key 192\n"
      "8 deactivate\n"
      "9 activate\n");
  // Twelve lines give ten events, as the comment and the blank line produce none. The check must
  // stop the test, because fixed indexes follow.
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[0].frame, 2);
  EXPECT_EQ(events[0].action, A::Move);
  EXPECT_DOUBLE_EQ(events[0].x, 10.5);
  EXPECT_DOUBLE_EQ(events[0].y, 20);
  EXPECT_EQ(events[1].action, A::Down);
  EXPECT_EQ(events[3].action, A::Click);
  EXPECT_EQ(events[4].value, -3);
  EXPECT_EQ(events[6].action, A::KeyUp);
  EXPECT_EQ(events[7].value, 192);
  EXPECT_EQ(events[9].action, A::Activate);
}

TEST(InputScript, NamesTheLineOfAMalformedEvent) {
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      {"1 down\nx down\n", "line 2"},
      {"0 down\n", "line 1"},
      {"1 jump\n", "line 1"},
      {"1 move 3\n", "line 1"},
      {"1 move a b\n", "line 1"},
      {"\n\n1 key 300\n", "line 3"},
      {"1 down extra\n", "line 1"},
      {"5\n", "line 1"},
      {"1 down\n1 up #" + std::string(1020, 'x') + "\n", "line 2: longer than 1024 characters"},
      {"1 down\n\n" + std::string(5000, ' '), "line 3: longer than 1024 characters"},
  };
  for (const auto& c : cases) {
    try {
      InputScript::parse(c.text);
      // Reached only when parse() did not throw. The text is cut to 40 characters because some
      // cases are thousands long.
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 40);
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
    }
  }
}

TEST(InputScript, ReadsOnlyARegularFileOfSensibleSize) {
  QTemporaryDir dir;
  const std::string script = dir.filePath("script.txt").toStdString();
  // The comment line has exactly 1024 characters and still passes, and the last line counts
  // without a line break, which makes two events.
  std::ofstream(script) << "1 up\n" << std::string(1024, '#') << "\n2 down";
  EXPECT_EQ(InputScript::readFile(script).size(), 2u);
  const std::string huge = dir.filePath("huge.txt").toStdString();
  std::ofstream(huge).flush();
  // Extends the empty file to one byte over the limit without writing the data, so the test stays
  // quick.
  ASSERT_EQ(truncate(huge.c_str(), off_t(InputScript::kMaxBytes) + 1), 0);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {huge, huge + " is larger than 64 MiB"},
      {dir.path().toStdString(), dir.path().toStdString() + " is not a regular file"},
      {"/dev/zero", "/dev/zero is not a regular file"},
  };
  for (const auto& c : cases) {
    try {
      InputScript::readFile(c.path);
      ADD_FAILURE() << "accepted " << c.path;
    } catch (const InputScriptError& e) {
      // The whole message is compared, so the prefix and the path must both be right.
      EXPECT_EQ(std::string(e.what()), "the input script: " + c.message);
    }
  }
}

TEST(HeadlessOptions, ParsesTheFixedInterface) {
  const auto o =
      HeadlessOptions::parse({"--content", "a.swf", "--frames", "30", "--frame-ms", "16", "--seed",
                              "7", "--input", "in.txt", "--screenshot", "3:a.png", "--screenshot",
                              "30:b.png", "--log", "-", "--audio-out", "o.wav", "--timing"});
  EXPECT_EQ(o.content, "a.swf");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.frameMs, 16);
  EXPECT_EQ(o.seed, 7u);
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].frame, 30);
  EXPECT_EQ(o.screenshots[1].path, "b.png");
  EXPECT_EQ(o.logPath, "-");
  EXPECT_TRUE(o.timing);
  // An empty argument list is accepted, so each option has a default or may stay unset.
  const auto d = HeadlessOptions::parse({});
  EXPECT_EQ(d.frames, 1);
  EXPECT_EQ(d.frameMs, 33);
  EXPECT_FALSE(d.seed.has_value());
  EXPECT_EQ(d.timingFrom, 1);
  EXPECT_EQ(HeadlessOptions::parse({"--frame-ms", "1000"}).frameMs, 1000);
  // Naming the first timed frame is enough to switch timing on.
  const auto later = HeadlessOptions::parse({"--timing-from", "140"});
  EXPECT_TRUE(later.timing);
  EXPECT_EQ(later.timingFrom, 140);
}

TEST(HeadlessOptions, RejectsBadOptions) {
  // Several entries sit just outside a limit: 0 and 1001 for the frame length, 0 for the first
  // timed frame, and a screenshot at frame 3 of a run of 2.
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
  // Printing the first argument tells which list was accepted when the expectation fails.
  for (const auto& args : bad) EXPECT_THROW(HeadlessOptions::parse(args), UsageError) << args[0];
}

}  // namespace
}  // namespace headless
