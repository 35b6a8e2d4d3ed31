/*
 * Checks the text format of scripted input, first from strings and then from files. Parsing turns
 * each line that holds an event into one entry with a frame number and an action, and the action
 * decides whether x and y or value carry its arguments. Text or a file that breaks a rule ends in
 * an InputScriptError, whose message the tests compare in part or whole.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>

#include "runtime/shell/InputScript.h"

namespace rt {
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
  // Twelve lines give ten events, as the comment line and the blank one add none; index 4 is
  // therefore the wheel line.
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
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 40);
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
    }
  }
}

TEST(InputScript, ReadsOnlyARegularFileOfSensibleSize) {
  QTemporaryDir dir;
  const std::string script = dir.filePath("script.txt").toStdString();
  // The middle line is exactly 1024 characters, the longest accepted, and the last event has no
  // newline.
  std::ofstream(script) << "1 up\n" << std::string(1024, '#') << "\n2 down";
  EXPECT_EQ(InputScript::readFile(script).size(), 2u);
  const std::string huge = dir.filePath("huge.txt").toStdString();
  std::ofstream(huge).flush();
  // Extending the empty file sets its size without writing 64 MiB of data.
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
      EXPECT_EQ(std::string(e.what()), "the input script: " + c.message);
    }
  }
}

}  // namespace
}  // namespace rt
