// varnholt: extracts the game's content file, opens the player window and plays it.

#include <QApplication>

#include "launcher/MainWindow.h"
#include "launcher/QuitOnSignal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(VARNHOLT_APP_ID);
  quitOnSignals();
  MainWindow owner;
  return QApplication::exec();
}
