#pragma once

// Runtime-internal: the player's file dialogs, Qt's own, modal over the player's window; they
// answer before the request returns.

#include <QPointer>
#include <QWidget>

#include "runtime/files/FileDialogs.h"

namespace rt {

class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}

  void askOpen(const std::vector<FileFilter>& filters, Answer answer) override;
  void askSave(const std::string& defaultName, Answer answer) override;

  // The filter string Qt expects: "Description (*.a *.b);;…", or "" for no filters.
  static QString qtFilter(const std::vector<FileFilter>& filters);

 private:
  QPointer<QWidget> parent_;
};

}  // namespace rt
