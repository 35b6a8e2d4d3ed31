#pragma once

// A headless runner of the build tree (varnholt-headless unless told otherwise) run as a
// separate process, with its input script, log and screenshots in a temporary directory of its
// own.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

class HeadlessProcess {
 public:
  explicit HeadlessProcess(QString runner = "varnholt-headless") : runner_(std::move(runner)) {}

  // The input script of the next runs ("FRAME ACTION ..." lines); empty for none.
  void input(const std::string& script);
  // Runs with these arguments (and the input script, if any). False when the runner could
  // not be run or did not exit with 0; error() then says why.
  bool run(const QStringList& args);
  const std::string& error() const { return error_; }

  // A file in the run's directory, and its whole content ("" when missing).
  QString path(const QString& name) const { return dir_.filePath(name); }
  std::string read(const QString& name) const;

  static QString binary(const QString& name) { return QString(VARNHOLT_BIN_DIR) + "/" + name; }

 private:
  QString runner_;
  QTemporaryDir dir_;
  std::string script_;
  std::string error_;
};
