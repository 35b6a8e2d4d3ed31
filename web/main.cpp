// The web edition's entry: the page has put the content file and the typewriter face into
// its file system and brought back the saved settings; start the game, live (playing the
// record a link carries in its "#" part) or, when the address asks for a run (?frames=…),
// deterministic.

#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/OrbG.h"
#include "game/GameClasses.h"
#include "runtime/files/DiskFile.h"
#include "runtime/files/FileDialogs.h"
#include "runtime/storage/SharedObject.h"
#include "web/DeterministicRun.h"
#include "web/LivePage.h"
#include "web/Page.h"
#include "web/RecordLink.h"
#include "web/WebFileDialogs.h"

namespace {

constexpr const char* kContent = "/content/VRNHT.swf";

// The page lives as long as the browser tab: these outlive main.
std::shared_ptr<web::WebFileDialogs> dialogs;
std::unique_ptr<web::LivePage> live;
std::unique_ptr<web::DeterministicRun> run;

// A saved gameplay record comes with the link that plays it, beside its download.
void offerDownload(const std::string& path, const std::string& name) {
  if (web::RecordLink::isRecordName(name)) {
    try {
      web::Page::showLink(
          web::RecordLink::fragmentFor(rt::DiskFile::read(path, web::RecordLink::kMaxRecordBytes)));
    } catch (const std::exception&) {
      // Unread, or too large to carry: the download alone.
    }
  }
  web::Page::download(path, name);
}

// The game as usual, and the address's record played back as the overlay's "open" plays one;
// a link that carries none says so in a line over the game.
void playLinkedRecord() {
  const web::RecordLink::Reading link = web::RecordLink::read(web::Page::fragment());
  if (!link.error.empty()) web::Page::showNotice(link.error);
  if (link.record) OrbG::loadReplay(*link.record);
}

}  // namespace

// The picker's answer to a request: the picked file's path, or null when it was cancelled.
extern "C" EMSCRIPTEN_KEEPALIVE void varnholt_file_picked(int request, const char* path) {
  if (!dialogs) return;
  dialogs->picked(request, path ? std::optional<std::string>(path) : std::nullopt);
}

int main() {
  registerGameClasses();
  rt::SharedObject::setDirectory("/settings");
  dialogs = std::make_shared<web::WebFileDialogs>(&web::Page::pickFile, &offerDownload);
  rt::FileDialogs::install(dialogs);
  if (!web::Page::param("frames")) {
    live = std::make_unique<web::LivePage>();
    if (live->start(kContent)) playLinkedRecord();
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
