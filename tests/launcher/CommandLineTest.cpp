// The launcher's two options, and that they need no display.

#include "launcher/CommandLine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <sstream>
#include <vector>

namespace {

TEST(CommandLine, AnswersHelpAndVersionAndLeavesTheRest) {
  struct Case {
    std::vector<const char*> args;
    std::optional<int> code;
    const char* starts;
  };
  const Case cases[] = {
      {{"varnholt", "--help"}, 0, "usage: varnholt"},
      {{"varnholt", "--version"}, 0, "varnholt "},
      {{"varnholt", "-platform", "offscreen", "--version", "--help"}, 0, "varnholt "},
      {{"varnholt"}, std::nullopt, ""},
      {{"varnholt", "--bogus", "-help", "help"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::ostringstream out;
    EXPECT_EQ(CommandLine::answer(int(c.args.size()), c.args.data(), out), c.code);
    EXPECT_EQ(out.str().rfind(c.starts, 0), 0u) << out.str();
  }
}

TEST(CommandLine, TheRealLauncherAnswersWithNoDisplayAtAll) {
  auto env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString(VARNHOLT_BIN_DIR "/varnholt"), {option});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith(
        option == std::string("--help") ? "usage: varnholt" : "varnholt 1."));
  }
}

}  // namespace
