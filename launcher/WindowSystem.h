#pragma once

#include <QApplication>
#include <memory>

// Opens the application object and with it the connection to the display. Where there is no
// display to open a window on (DISPLAY and WAYLAND_DISPLAY unset, a display that cannot be
// reached, a window system Qt cannot use), Qt would abort the process; instead one line on
// the standard error says why and the process ends with kUnavailable.
class WindowSystem {
 public:
  static constexpr int kUnavailable = 3;

  // The application; none when there is no display (the line has been written then).
  static std::unique_ptr<QApplication> open(int& argc, char** argv);
};
