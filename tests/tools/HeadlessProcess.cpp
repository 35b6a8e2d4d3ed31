/*
 * Starts the runner, waits at most a minute and keeps its standard error for the caller.
 */
#include "tests/tools/HeadlessProcess.h"

#include <QProcess>
#include <fstream>
#include <sstream>

void HeadlessProcess::input(const std::string& script) {
  script_ = script;
}

bool HeadlessProcess::run(const QStringList& args) {
  QStringList all = args;
  if (!script_.empty()) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the runner starts.
    std::ofstream(path("input.txt").toStdString()) << script_;
    all << "--input" << path("input.txt");
  }
  QProcess p;
  p.start(binary(runner_), all);
  if (!p.waitForFinished(60000)) {
    error_ = "the runner did not finish";
    return false;
  }
  error_ = p.readAllStandardError().toStdString();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::string HeadlessProcess::read(const QString& name) const {
  std::ifstream in(path(name).toStdString(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
