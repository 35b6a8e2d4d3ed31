#include "launcher/WindowSystem.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kHint = "to play without a window, use varnholt-headless";

// A message Qt gave while the application was being made, kept until it is known whether
// the window system could be opened.
struct Held {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

std::vector<Held>& held() {
  static std::vector<Held> messages;
  return messages;
}

bool isSet(const char* name) {
  return !qgetenv(name).isEmpty();
}

bool platformChosen(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] &&
        (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform"))
      return true;
  return isSet("QT_QPA_PLATFORM");
}

[[noreturn]] void unavailable(const QString& reason) {
  std::fprintf(stderr, "varnholt: cannot open a window (%s); %s\n",
               reason.toLocal8Bit().constData(), kHint);
  std::fflush(stderr);
  std::_Exit(WindowSystem::kUnavailable);
}

// Qt's own abort when no platform can be started becomes the one line; everything else is
// held and passed on once the application exists.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The first warning usually says what went wrong ("could not connect to display :42");
    // the fatal text itself is a general one.
    QString reason = text.section('\n', 0, 0);
    const auto first = std::find_if(held().begin(), held().end(), [](const Held& m) {
      return m.type == QtWarningMsg || m.type == QtCriticalMsg;
    });
    if (first != held().end()) reason = first->text.section('\n', 0, 0);
    unavailable(reason.trimmed());
  }
  held().push_back({type, context.file, context.function, context.category, context.line, text});
}

void passOnHeldMessages() {
  for (const Held& m : held())
    qt_message_output(m.type,
                      QMessageLogContext(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData()),
                      m.text);
  held().clear();
}

}  // namespace

std::unique_ptr<QApplication> WindowSystem::open(int& argc, char** argv) {
  if (!platformChosen(argc, argv) && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "varnholt: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                 "unset); %s\n",
                 kHint);
    return nullptr;
  }
  const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  passOnHeldMessages();
  return app;
}
