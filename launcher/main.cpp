// varnholt: extracts the game's content file, opens the player window and plays it.

#include <QApplication>
#include <iostream>

#include "launcher/CommandLine.h"
#include "launcher/MainWindow.h"
#include "launcher/QuitOnSignal.h"

int main(int argc, char** argv) {
  if (const auto code = CommandLine::answer(argc, argv, std::cout)) return *code;
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(VARNHOLT_APP_ID);
  quitOnSignals();
  MainWindow owner;
  return QApplication::exec();
}
