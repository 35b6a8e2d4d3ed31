// A run that is killed leaves its extraction folder; the next start removes it, and only it.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "launcher/LeftoverFolders.h"
#include "tests/launcher/LauncherFixture.h"

namespace {

// A process id that cannot belong to any process: one above the kernel's highest.
qint64 pidOfNoProcess() {
  QFile max("/proc/sys/kernel/pid_max");
  EXPECT_TRUE(max.open(QIODevice::ReadOnly));
  return max.readAll().trimmed().toLongLong() + 1;
}

// A folder laid out as a run makes it: mode 0700, holding the given files.
void makeFolder(const QString& path, QFileDevice::Permissions mode, const QStringList& files) {
  ASSERT_TRUE(QDir().mkpath(path));
  ASSERT_TRUE(QFile::setPermissions(path, mode));
  for (const QString& name : files) {
    QFile file(path + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
}

constexpr auto kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

TEST_F(Launcher, KilledRunsFolderIsRemovedAtTheNextStartAndNothingElse) {
  QTemporaryDir tmp;
  const QString dead = QString::number(pidOfNoProcess());

  // A running game keeps its folder while another run is killed.
  QProcess running;
  running.setProcessEnvironment(environment(tmp.path()));
  running.start(bin("varnholt"), {});
  ASSERT_TRUE(running.waitForStarted(10000));
  const QString runningFolder = waitForExtractedFolder(tmp.path(), running.processId());
  ASSERT_FALSE(runningFolder.isEmpty());

  QProcess killed;
  killed.setProcessEnvironment(environment(tmp.path()));
  killed.start(bin("varnholt"), {});
  ASSERT_TRUE(killed.waitForStarted(10000));
  const QString killedFolder = waitForExtractedFolder(tmp.path(), killed.processId());
  ASSERT_FALSE(killedFolder.isEmpty());
  signal(killed, SIGKILL);
  ASSERT_TRUE(killed.waitForFinished(30000));
  ASSERT_TRUE(QDir(killedFolder).exists());

  // Left as they are: folders that are not abandoned runs of this user.
  const QStringList kept = {
      // Held by a run in a process namespace this start cannot see: the lock says it lives.
      "varnholt-" + dead + "-locked",
      "varnholt-" + dead + "-open75",  // not private, so not made by a run
      "varnholt-" + dead + "-twoFil",  // holds more than a run puts there
      "varnholt-" + dead + "-subdir",  // holds a folder
      "varnholt-" + dead + "-linked",  // a link, not a folder
      "varnholt-" + dead + "-abc",     // not the name a run gives
      "varnholt-abcdef",               // no process id in the name
      "notvarnholt-" + dead + "-abcdef",
  };
  makeFolder(tmp.filePath(kept[0]), kPrivate, {"VRNHT.swf"});
  const int lock = ::open(QFile::encodeName(tmp.filePath(kept[0])).constData(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  makeFolder(tmp.filePath(kept[1]),
             kPrivate | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                 QFileDevice::ExeGroup,
             {"VRNHT.swf"});
  makeFolder(tmp.filePath(kept[2]), kPrivate, {"VRNHT.swf", "notes.txt"});
  makeFolder(tmp.filePath(kept[3]), kPrivate, {});
  makeFolder(tmp.filePath(kept[3] + "/inner"), kPrivate, {});
  makeFolder(tmp.filePath("target"), kPrivate, {"VRNHT.swf"});
  ASSERT_TRUE(QFile::link(tmp.filePath("target"), tmp.filePath(kept[4])));
  makeFolder(tmp.filePath(kept[5]), kPrivate, {});
  makeFolder(tmp.filePath(kept[6]), kPrivate, {});
  makeFolder(tmp.filePath(kept[7]), kPrivate, {});
  QStringList expected = kept;
  expected << "target" << QDir(runningFolder).dirName();
  // Another user's abandoned folder, where the test may give one away.
  if (::geteuid() == 0) {
    const QString foreign = "varnholt-" + dead + "-foreig";
    makeFolder(tmp.filePath(foreign), kPrivate, {"VRNHT.swf"});
    ASSERT_EQ(::chown(QFile::encodeName(tmp.filePath(foreign)).constData(), 65534, 65534), 0);
    expected << foreign;
  }
  // Removed besides the killed run's: one killed before its copy was done.
  makeFolder(tmp.filePath("varnholt-" + dead + "-empty0"), kPrivate, {});
  makeFolder(tmp.filePath("varnholt-" + dead + "-copyin"), kPrivate, {"qt_temp.Ab1234"});

  const Result next = start(bin("varnholt"), tmp.path(), true);
  EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
  ::close(lock);
  expected.sort();
  QStringList left = entries(tmp.path());
  left.sort();
  EXPECT_EQ(left.join(" ").toStdString(), expected.join(" ").toStdString());
  EXPECT_TRUE(QFile::exists(tmp.filePath("target/VRNHT.swf")));

  // The running game still plays from its folder and removes it when it ends.
  EXPECT_TRUE(QFile::exists(runningFolder + "/VRNHT.swf"));
  EXPECT_EQ(terminate(running).exitCode, 0);
  EXPECT_FALSE(QDir(runningFolder).exists());
}

// A file system mounted for the life of the object.
class Mount {
 public:
  explicit Mount(const QString& where) : where_(QFile::encodeName(where)) {
    mounted_ = ::mount("none", where_.constData(), "tmpfs", 0, "mode=0700") == 0;
  }
  ~Mount() {
    if (mounted_) ::umount(where_.constData());
  }
  bool mounted() const { return mounted_; }

 private:
  QByteArray where_;
  bool mounted_ = false;
};

TEST(LeftoverFolders, TheSweepStaysOnTheTemporaryFoldersFileSystem) {
  QTemporaryDir tmp;
  const QString dead = QString::number(pidOfNoProcess());
  const QString abandoned = tmp.filePath("varnholt-" + dead + "-plain0");
  const QString mountPoint = tmp.filePath("varnholt-" + dead + "-mountd");
  makeFolder(abandoned, kPrivate, {"VRNHT.swf"});
  makeFolder(mountPoint, kPrivate, {});
  const Mount mount(mountPoint);
  if (!mount.mounted()) GTEST_SKIP() << "a file system cannot be mounted here";
  makeFolder(mountPoint, kPrivate, {"VRNHT.swf"});

  EXPECT_EQ(LeftoverFolders::removeAbandoned(tmp.path(), "varnholt"), 1);
  EXPECT_FALSE(QDir(abandoned).exists());
  EXPECT_TRUE(QFile::exists(mountPoint + "/VRNHT.swf"));
}

}  // namespace
