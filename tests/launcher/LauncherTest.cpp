// Runs the real launcher executable and checks its exit codes and the files it leaves.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>

#include "tests/launcher/LauncherFixture.h"

namespace {

constexpr auto kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

TEST_F(Launcher, RunsFromAPrivateFolderAndLeavesNothingBehind) {
  QTemporaryDir tmp;
  // A file planted where older versions extracted to is neither used nor touched.
  QFile planted(tmp.filePath("VRNHT.swf"));
  ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
  planted.write("not the game");
  planted.close();

  const Result run = start(bin("varnholt"), tmp.path(), true);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_EQ(seenWhileRunning_.size(), 2) << seenWhileRunning_.join(",").toStdString();
  EXPECT_TRUE(contentSeen_);
  EXPECT_EQ(folderMode_ & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                           QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  EXPECT_EQ(entries(tmp.path()), QStringList{"VRNHT.swf"});
  ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
  EXPECT_EQ(planted.readAll(), QByteArray("not the game"));
}

TEST_F(Launcher, ContentThatCannotBeWrittenEndsWithCode1AndLeavesNothing) {
  // Every write fails (as on a full disk), and the signal such a write raises is ignored.
  shell_ = "ulimit -f 0; trap '' XFSZ";
  QTemporaryDir tmp;
  EXPECT_EQ(start(bin("varnholt"), tmp.path()).exitCode, 1);
  EXPECT_TRUE(entries(tmp.path()).isEmpty()) << entries(tmp.path()).join(",").toStdString();
}

TEST_F(Launcher, UnderAMaskThatTakesEveryRightItsFolderIsStillPrivateAndUsable) {
  shell_ = "umask 0777";
  QTemporaryDir tmp;
  const Result run = start(bin("varnholt"), tmp.path(), true);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(contentSeen_);
  EXPECT_EQ(folderMode_ & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            kPrivate);
  EXPECT_TRUE(entries(tmp.path()).isEmpty());
}

TEST_F(Launcher, AnUnusableTemporaryFolderMeansTmp) {
  QTemporaryDir tmp;
  ASSERT_TRUE(QFile::link(tmp.filePath("gone"), tmp.filePath("dangling")));
  extraEnvironment_ = {{"TMPDIR", tmp.filePath("dangling")}};
  const Result run = start(bin("varnholt"), "/tmp", true);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(contentSeen_);
  EXPECT_FALSE(QFile::exists(tmp.filePath("gone")));
}

TEST_F(Launcher, EndingSignalsRemoveTheFolderAndABrokenPipeIsNoEnding) {
  struct Case {
    int signal;
    bool ends;
  };
  const Case cases[] = {{SIGINT, true},  {SIGHUP, true},  {SIGUSR1, true},
                        {SIGUSR2, true}, {SIGALRM, true}, {SIGPIPE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    QTemporaryDir tmp;
    QProcess p;
    launch(p, bin("varnholt"), tmp.path());
    ASSERT_TRUE(p.waitForStarted(10000));
    ASSERT_FALSE(waitForExtractedFolder(tmp.path(), p.processId()).isEmpty());
    signal(p, c.signal);
    // One that does not end the run leaves it to SIGTERM, delivered after it.
    if (!c.ends) signal(p, SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(entries(tmp.path()).isEmpty()) << entries(tmp.path()).join(",").toStdString();
  }
}

TEST_F(Launcher, WithoutASoundDeviceTheGameRunsSilent) {
  // OpenAL Soft with no backend to open: as on a machine without any sound device.
  extraEnvironment_ = {{"ALSOFT_DRIVERS", "none"}};
  QTemporaryDir tmp;
  const Result run = start(bin("varnholt"), tmp.path(), true);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(contentSeen_);
  EXPECT_TRUE(run.err.contains("no sound device")) << run.err.toStdString();
}

TEST_F(Launcher, MissingPlayerComponentEndsWithCode2AndCleansUp) {
  QTemporaryDir tree;  // an installed tree with the executable but no component
  ASSERT_TRUE(QDir(tree.path()).mkpath("bin"));
  const QString exe = tree.filePath("bin/varnholt");
  ASSERT_TRUE(QFile::copy(bin("varnholt"), exe));
  QTemporaryDir tmp;
  EXPECT_EQ(start(exe, tmp.path()).exitCode, 2);
  EXPECT_TRUE(entries(tmp.path()).isEmpty()) << entries(tmp.path()).join(",").toStdString();
}

}  // namespace
