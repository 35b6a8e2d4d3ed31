#include "launcher/component/PlayerComponent.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "desktop/PlayerWidget.h"
#include "game/GameClasses.h"
#include "runtime/values/LogSink.h"

namespace {

// VARNHOLT_LOG=FILE (or "-" for the standard error) keeps the game's log lines, as the
// headless runner's --log does; without it they are shown only in the debugger overlay.
void logToWhereTheEnvironmentSays() {
  const char* where = std::getenv("VARNHOLT_LOG");
  if (!where || !*where) return;
  if (std::string(where) == "-") {
    rt::LogSink::set([](const std::string& line) { std::cerr << line << std::endl; });
    return;
  }
  auto file = std::make_shared<std::ofstream>(where, std::ios::app);
  if (!*file) {
    std::cerr << "varnholt: cannot write the log to " << where << std::endl;
    return;
  }
  rt::LogSink::set([file](const std::string& line) { *file << line << std::endl; });
}

}  // namespace

PlayerComponent::PlayerComponent() {
  registerGameClasses();
  logToWhereTheEnvironmentSays();
}

QWidget* PlayerComponent::createPlayer(QWidget* parent) {
  return new rt::PlayerWidget(parent);
}

void PlayerComponent::loadMovie(QWidget* player, int layer, const QString& path) {
  if (auto* widget = qobject_cast<rt::PlayerWidget*>(player)) widget->loadMovie(layer, path);
}
