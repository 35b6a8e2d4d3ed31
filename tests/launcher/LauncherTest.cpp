// Runs the real launcher executable and checks its exit codes and the files it leaves.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/launcher/LauncherFixture.h"

namespace {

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

TEST_F(Launcher, UnwritableTemporaryFolderEndsWithCode1) {
  // A folder that exists but where nobody, not even a superuser, can make a folder.
  EXPECT_EQ(start(bin("varnholt"), "/proc/self/fdinfo").exitCode, 1);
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
