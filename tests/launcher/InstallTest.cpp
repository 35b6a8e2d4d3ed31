// Installs the build into a temporary prefix and plays the installed game.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/launcher/LauncherFixture.h"

namespace {

// The listed files are checked in the fresh prefix first, then the launcher is started from that
// same prefix, so the run depends on the installed layout.
TEST_F(Launcher, InstalledGameHasItsFilesAndStartsTheGame) {
  QTemporaryDir prefix;
  QProcess install;
  install.start(VARNHOLT_CMAKE, {"--install", VARNHOLT_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_TRUE(install.waitForFinished(120000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

  // The libraries' folder is whatever the build was configured with (lib, lib64, ...).
  const QStringList players =
      QDir(prefix.path())
          .entryList({"lib*"}, QDir::Dirs)
          .replaceInStrings(QRegularExpression("$"), "/varnholt/libvarnholt_player.so");
  // Replacing the empty match at the end of each name appends the path: "lib64" becomes
  // "lib64/varnholt/libvarnholt_player.so". The list must not be empty, because first() is called
  // on it below.
  ASSERT_FALSE(players.isEmpty());
  const QString id = VARNHOLT_APP_ID;
  QStringList files = {"bin/varnholt",
                       "bin/varnholt-headless",
                       players.first(),
                       "share/applications/" + id + ".desktop",
                       "share/metainfo/" + id + ".metainfo.xml",
                       "share/man/man6/varnholt.6.gz",
                       "share/man/man6/varnholt-headless.6.gz",
                       "share/doc/varnholt/LICENSE",
                       "share/doc/varnholt/copyright",
                       "share/doc/varnholt/changelog.gz",
                       "share/doc/varnholt/README.md"};
  // %1 occurs twice and one arg() fills both, so 16 gives "16x16".
  for (int size : {16, 32, 48, 256})
    files << QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
  for (const QString& file : files)
    EXPECT_TRUE(QFile::exists(prefix.filePath(file))) << file.toStdString();

  // The installed launcher finds its component and the game writes its first log line.
  QTemporaryDir tmp;
  QProcess game;
  auto env = environment(tmp.path());
  env.insert("VARNHOLT_LOG", "-");
  game.setProcessEnvironment(env);
  // waitForReadyRead() watches the current read channel, which is standard output by default, so
  // without this the loop below would not wake for the log.
  game.setReadChannel(QProcess::StandardError);
  game.start(prefix.filePath("bin/varnholt"), {});
  ASSERT_TRUE(game.waitForStarted(10000));
  QString err;
  // The text is gathered because the marker may arrive split over two reads. The 30 seconds apply
  // to each wait, not to the whole loop.
  while (!err.contains("saboteurIds = ") && game.waitForReadyRead(30000))
    err += QString::fromUtf8(game.readAllStandardError());
  // What was already read is handed over, since terminate() can add just what is still unread.
  const Result run = terminate(game, err);
  EXPECT_TRUE(run.err.contains("saboteurIds = ")) << run.err.toStdString();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(entries(tmp.path()).isEmpty());
}

}  // namespace
