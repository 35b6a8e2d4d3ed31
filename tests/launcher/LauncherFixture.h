#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// Runs the real launcher executable in a temporary folder of the test's choosing, on the
// offscreen platform, with its error boxes closing themselves.
class Launcher : public testing::Test {
 protected:
  struct Result {
    int exitCode = -1;
    QString err;
  };

  static QString bin(const QString& name);
  static QStringList entries(const QString& dir);

  QProcessEnvironment environment(const QString& tmp) const;
  // Starts `exe`; with closeAfterStart, waits for the extracted content file, notes what the
  // temporary folder holds, and ends the run with SIGTERM as a desktop session does.
  Result start(const QString& exe, const QString& tmp, bool closeAfterStart = false);
  // Ends a running launcher with SIGTERM and collects its exit code and standard error.
  static Result terminate(QProcess& process, QString errSoFar = {});
  // Sends the signal to the process if it still runs. One that has ended has no id, and
  // kill(0) would signal the tests' own process group.
  static void signal(const QProcess& process, int signal);
  // Starts `exe` with the test's environment (and through shell_ when set).
  void launch(QProcess& process, const QString& exe, const QString& tmp) const;

  // The extraction folder of the launcher with process id `pid` in `tmp`, once the content
  // file is in it; empty if that does not happen in time.
  static QString waitForExtractedFolder(const QString& tmp, qint64 pid);

  QTemporaryDir runtimeDir_;
  std::vector<std::pair<QString, QString>> extraEnvironment_;  // added to each run's environment
  QString shell_;  // shell commands run before the launcher is started in their place (umask ...)
  QStringList seenWhileRunning_;
  QFileDevice::Permissions folderMode_;
  bool contentSeen_ = false;
};
