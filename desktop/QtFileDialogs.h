#pragma once

// Runtime-internal: the player's file dialogs, Qt's own, modal over the player's window.

#include <QPointer>
#include <QWidget>

#include "runtime/files/FileDialogs.h"

namespace rt {

class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}

  std::optional<std::string> openFile(const std::vector<FileFilter>& filters) override;
  std::optional<std::string> saveFile(const std::string& defaultName) override;

  // The filter string Qt expects: "Description (*.a *.b);;…", or "" for no filters.
  static QString qtFilter(const std::vector<FileFilter>& filters);

 private:
  QPointer<QWidget> parent_;
};

}  // namespace rt
