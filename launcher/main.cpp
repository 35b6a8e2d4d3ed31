// varnholt: extracts the game's content file, opens the player window and plays it.

#include <iostream>

#include "launcher/CommandLine.h"
#include "launcher/MainWindow.h"
#include "launcher/QuitOnSignal.h"
#include "launcher/WindowSystem.h"

int main(int argc, char** argv) {
  if (const auto code = CommandLine::answer(argc, argv, std::cout, std::cerr)) return *code;
  const auto app = WindowSystem::open(argc, argv);
  if (!app) return WindowSystem::kUnavailable;
  QGuiApplication::setDesktopFileName(VARNHOLT_APP_ID);
  quitOnSignals();
  MainWindow owner;
  return QApplication::exec();
}
