// Runs the real launcher executable and checks its exit codes and the files it leaves.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <utility>
#include <vector>

namespace {

QString bin(const QString& name) {
  return QString(VARNHOLT_BIN_DIR "/") + name;
}

struct ProcessResult {
  int exitCode = -1;
  QString err;
};

class Launcher : public testing::Test {
 protected:
  QProcessEnvironment environment(const QString& tmp) const {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", tmp);
    env.insert("VARNHOLT_DISMISS_DIALOGS", "1");
    env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    for (const auto& [name, value] : extraEnvironment_) env.insert(name, value);
    return env;
  }

  ProcessResult start(const QString& exe, const QString& tmp, bool closeAfterStart = false) {
    QProcess p;
    p.setProcessEnvironment(environment(tmp));
    p.start(exe, {});
    EXPECT_TRUE(p.waitForStarted(10000));
    if (closeAfterStart) {
      // Wait for the extracted file, then end the session the way a desktop does.
      QString folder;
      for (int i = 0; i < 1200 && folder.isEmpty(); ++i) {
        const QStringList found = QDir(tmp).entryList({"varnholt-*"}, QDir::Dirs);
        if (!found.isEmpty() && QFile::exists(QDir(tmp).filePath(found.first()) + "/VRNHT.swf"))
          folder = QDir(tmp).filePath(found.first());
        else
          QThread::msleep(25);
      }
      seenWhileRunning_ = entries(tmp);
      contentSeen_ = !folder.isEmpty();
      if (contentSeen_) folderMode_ = QFileInfo(folder).permissions();
      ::kill(pid_t(p.processId()), SIGTERM);
    }
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
  }

  static QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  QTemporaryDir runtimeDir_;
  std::vector<std::pair<QString, QString>> extraEnvironment_;
  QStringList seenWhileRunning_;
  QFileDevice::Permissions folderMode_;
  bool contentSeen_ = false;
};

TEST_F(Launcher, RunsFromAPrivateFolderAndLeavesNothingBehind) {
  QTemporaryDir tmp;
  // A file planted where older versions extracted to is neither used nor touched.
  QFile planted(tmp.filePath("VRNHT.swf"));
  ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
  planted.write("not the game");
  planted.close();

  const ProcessResult run = start(bin("varnholt"), tmp.path(), true);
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

TEST_F(Launcher, WithoutASoundDeviceTheGameRunsSilent) {
  // OpenAL Soft with no backend to open: as on a machine without any sound device.
  extraEnvironment_ = {{"ALSOFT_DRIVERS", "none"}};
  QTemporaryDir tmp;
  const ProcessResult run = start(bin("varnholt"), tmp.path(), true);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(contentSeen_);
  EXPECT_TRUE(run.err.contains("no sound device")) << run.err.toStdString();
}

TEST_F(Launcher, UnwritableTemporaryFolderEndsWithCode1) {
  // A folder that exists but where nobody, not even a superuser, can make a folder.
  EXPECT_EQ(start(bin("varnholt"), "/proc/self/fdinfo").exitCode, 1);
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
