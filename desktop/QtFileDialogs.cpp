/*
 * Shows Qt's blocking open and save dialogs and passes the outcome to the caller's answer as an
 * optional path. The answer is called on cancel too, with no value.
 */
#include "desktop/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

namespace rt {
namespace {

// Qt returns an empty string when the user cancels.
std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

QString startFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

// Each filter becomes one entry: "Images" with "*.png; *.gif" gives "Images (*.png *.gif)".
// Trimming removes the blanks left around the semicolons.
QString QtFileDialogs::qtFilter(const std::vector<FileFilter>& filters) {
  QStringList entries;
  for (const FileFilter& f : filters) {
    // Patterns come separated by semicolons; Qt separates them by spaces.
    const QStringList patterns = QString::fromStdString(f.extension).split(';', Qt::SkipEmptyParts);
    QStringList trimmed;
    for (const QString& p : patterns) trimmed << p.trimmed();
    entries << QString::fromStdString(f.description) + " (" + trimmed.join(' ') + ")";
  }
  return entries.join(";;");
}

void QtFileDialogs::askOpen(const std::vector<FileFilter>& filters, Answer answer) {
  answer(chosen(QFileDialog::getOpenFileName(parent_, QObject::tr("Open"), startFolder(),
                                             qtFilter(filters))));
}

void QtFileDialogs::askSave(const std::string& defaultName, Answer answer) {
  // An absolute default name is kept as it is; a relative one is placed in the start folder.
  const QString proposal = QDir(startFolder()).filePath(QString::fromStdString(defaultName));
  answer(chosen(QFileDialog::getSaveFileName(parent_, QObject::tr("Save"), proposal)));
}

}  // namespace rt
