// The launcher's two options, and that they need no display.

#include "launcher/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <sstream>
#include <vector>

namespace {

// An answered option yields an exit code; no value means the launcher should carry on. The first
// known option wins, so --version before --help prints the version, and arguments it does not know
// are passed over.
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
    // The same stream is given twice, so text sent to either one ends up in out.
    EXPECT_EQ(CommandLine::answer(int(c.args.size()), c.args.data(), out, out), c.code);
    EXPECT_EQ(out.str().rfind(c.starts, 0), 0u) << out.str();
  }
}

TEST(CommandLine, TheRealLauncherAnswersWithNoDisplayAtAll) {
  auto env = QProcessEnvironment::systemEnvironment();
  // Without these Qt has neither a display nor a platform named for it, so an answer shows that
  // none was needed.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString(VARNHOLT_BIN_DIR "/varnholt"), {option});
    // A launcher that hangs fails here after 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith(
        option == std::string("--help") ? "usage: varnholt" : "varnholt 1."));
  }
}

TEST(CommandLine, TheRealLauncherEndsWithOneLineWhenItCannotDoItsWork) {
  QTemporaryDir tmp;
  auto env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  // Gives the launcher a temporary directory of its own, so that the last check can tell whether
  // it left anything behind.
  env.insert("TMPDIR", tmp.path());
  auto unserved = env;
  unserved.insert("DISPLAY", ":4242");  // a display number nobody serves
  struct Case {
    const char* what;
    QString shellCommand;  // run by the shell with the launcher as $0
    QProcessEnvironment env;
    int code;
    const char* line;
  };
  // Writes to /dev/full fail as on a full disk, and >&- closes the output before the launcher
  // starts. Lost output ends with code 1, a window that cannot be opened with 3.
  const Case cases[] = {
      {"help to a full disk", "exec \"$0\" --help >/dev/full", env, 1,
       "varnholt: cannot write to the standard output"},
      {"version to a closed output", "exec \"$0\" --version >&-", env, 1,
       "varnholt: cannot write to the standard output"},
      {"no display at all", "exec \"$0\"", env, 3, "varnholt: no display to open a window on"},
      {"a display nobody serves", "exec \"$0\"", unserved, 3,
       "varnholt: cannot open a window (could not connect to display :4242)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess p;
    p.setProcessEnvironment(c.env);
    // The argument after the command becomes $0. With exec the launcher takes the shell's place,
    // so the exit code and the error text are its own.
    p.start("/bin/sh", {"-c", c.shellCommand, QString(VARNHOLT_BIN_DIR "/varnholt")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.code);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.startsWith(c.line)) << err.toStdString();
    // One line break in all: nothing else, such as a message from Qt, may join the launcher's
    // line.
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
  }
}

}  // namespace
