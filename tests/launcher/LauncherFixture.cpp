/*
 * Starts launcher executables as child processes in a controlled environment, watches the
 * temporary folder they extract into, and gathers exit code and standard error. A run goes through
 * launch(), which builds its environment, and then either ends by itself or is stopped by
 * terminate() once its folder has been seen. What start() observes in between is left in the
 * fixture's fields for the test to check. Extra variables and shell commands must be set before
 * the launch, as they are read at that moment.
 */
#include "tests/launcher/LauncherFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>

QString Launcher::bin(const QString& name) {
  return QString(VARNHOLT_BIN_DIR "/") + name;
}

QStringList Launcher::entries(const QString& dir) {
  // Hidden entries are listed too, so a leftover dot file counts when a test expects an empty
  // folder.
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QProcessEnvironment Launcher::environment(const QString& tmp) const {
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TMPDIR", tmp);
  env.insert("VARNHOLT_DISMISS_DIALOGS", "1");
  env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
  // Applied last, so a test can replace the values above, TMPDIR included.
  for (const auto& [name, value] : extraEnvironment_) env.insert(name, value);
  return env;
}

QString Launcher::waitForExtractedFolder(const QString& tmp, qint64 pid) {
  // 1200 tries 25 ms apart make about 30 seconds.
  for (int i = 0; i < 1200; ++i) {
    // The process id keeps other runs in the same folder apart: 4711 matches "varnholt-4711-*".
    const QStringList found = QDir(tmp).entryList({QString("varnholt-%1-*").arg(pid)}, QDir::Dirs);
    if (!found.isEmpty() && QFile::exists(QDir(tmp).filePath(found.first()) + "/VRNHT.swf"))
      return QDir(tmp).filePath(found.first());
    QThread::msleep(25);
  }
  return {};
}

void Launcher::launch(QProcess& process, const QString& exe, const QString& tmp) const {
  process.setProcessEnvironment(environment(tmp));
  // With exec the launcher takes over the shell's process id, which the folder search and the
  // signals rely on. The path travels as $0, so the shell does not parse it.
  if (shell_.isEmpty())
    process.start(exe, {});
  else
    process.start("/bin/sh", {"-c", shell_ + "; exec \"$0\"", exe});
}

Launcher::Result Launcher::start(const QString& exe, const QString& tmp, bool closeAfterStart) {
  QProcess p;
  launch(p, exe, tmp);
  EXPECT_TRUE(p.waitForStarted(10000));
  if (!closeAfterStart) {
    EXPECT_TRUE(p.waitForFinished(30000));
    // A run ended by a signal or crash gives -1, which no normal exit code equals.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
  }
  const QString folder = waitForExtractedFolder(tmp, p.processId());
  // Noted before terminate(), because a run that ends properly removes its folder.
  seenWhileRunning_ = entries(tmp);
  contentSeen_ = !folder.isEmpty();
  if (contentSeen_) folderMode_ = QFileInfo(folder).permissions();
  return terminate(p);
}

void Launcher::signal(const QProcess& process, int signal) {
  if (const qint64 pid = process.processId(); pid > 0) ::kill(pid_t(pid), signal);
}

Launcher::Result Launcher::terminate(QProcess& process, QString errSoFar) {
  signal(process, SIGTERM);
  EXPECT_TRUE(process.waitForFinished(30000));
  errSoFar += QString::fromUtf8(process.readAllStandardError());
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, errSoFar};
}
