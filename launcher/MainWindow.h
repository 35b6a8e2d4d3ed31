#pragma once

#include <QWidget>

// The invisible owner of start-up and clean-up: its constructor extracts the content file,
// opens the player window and loads the file; its destructor removes the file again.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;
};
