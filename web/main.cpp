// The web edition's entry: the page has put the content file and the typewriter face into
// its file system and brought back the saved settings; start the game, live or, when the
// address asks for a run (?frames=…), deterministic.

#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "game/GameClasses.h"
#include "runtime/files/FileDialogs.h"
#include "runtime/storage/SharedObject.h"
#include "web/DeterministicRun.h"
#include "web/LivePage.h"
#include "web/Page.h"
#include "web/WebFileDialogs.h"

namespace {

constexpr const char* kContent = "/content/VRNHT.swf";

// The page lives as long as the browser tab: these outlive main.
std::shared_ptr<web::WebFileDialogs> dialogs;
std::unique_ptr<web::LivePage> live;
std::unique_ptr<web::DeterministicRun> run;

}  // namespace

// The picker's answer to a request: the picked file's path, or null when it was cancelled.
extern "C" EMSCRIPTEN_KEEPALIVE void varnholt_file_picked(int request, const char* path) {
  if (!dialogs) return;
  dialogs->picked(request, path ? std::optional<std::string>(path) : std::nullopt);
}

int main() {
  registerGameClasses();
  rt::SharedObject::setDirectory("/settings");
  dialogs = std::make_shared<web::WebFileDialogs>(&web::Page::pickFile, &web::Page::download);
  rt::FileDialogs::install(dialogs);
  if (!web::Page::param("frames")) {
    live = std::make_unique<web::LivePage>();
    live->start(kContent);
    return 0;
  }
  try {
    run = std::make_unique<web::DeterministicRun>(web::DeterministicRun::fromPage());
  } catch (const std::exception& e) {
    web::Page::showError(e.what());
    web::Page::reportDone(e.what());
    return 0;
  }
  run->start(kContent);
  return 0;
}
