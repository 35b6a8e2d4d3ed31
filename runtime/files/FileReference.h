#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/files/FileDialogs.h"
#include "runtime/files/FileFilter.h"

namespace rt {

// A file the user picks: browse for one and load its bytes, or save bytes where the user
// says. Each call only starts the work; the dialog and the events it ends in come between
// frames (Event::SELECT or Event::CANCEL, then Event::COMPLETE or an IOErrorEvent). A dialog
// that answers later than it was asked keeps the reference busy until its answer, whose
// events then come at the start of the next frame. A save replaces its file atomically: a
// failed save leaves what was there.
class FileReference : public EventDispatcher {
 public:
  FileReference();
  ~FileReference() override;

  // Asks for a file to open. False (and nothing happens) while a dialog is already pending.
  bool browse(std::vector<FileFilter> filters = {});
  // Reads the selected file into data(); one of more than maxSize bytes, or more than the
  // memory holds, ends in an IOErrorEvent. False without a selection or while busy.
  bool load(size_t maxSize = std::numeric_limits<size_t>::max());
  // Asks where to save the bytes, proposing the file-name part of defaultName, and writes
  // them there. False while busy.
  bool save(std::vector<uint8_t> bytes, const std::string& defaultName = "");

  // The selected file's name (without its folder), "" before a selection.
  const std::string& name() const { return name_; }
  // The loaded bytes.
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  using Request = std::function<void(FileDialogs&, FileDialogs::Answer)>;
  using Use = void (FileReference::*)(const std::optional<std::string>&);

  void select(const std::string& path);
  void start(void (FileReference::*work)());
  void runBrowse();
  void runLoad();
  void runSave();
  // Makes the request of the installed dialogs; its answer goes to use, at once when it
  // comes within the request, else at the start of the next frame.
  void ask(const Request& request, Use use);
  void opened(const std::optional<std::string>& path);
  void saved(const std::optional<std::string>& path);
  // Cancels or selects as the dialog answered; true when a file was selected and this
  // reference is still alive to use it.
  bool choose(const std::optional<std::string>& path);
  void fail(const std::string& message);
  void complete();
  // Dispatches and tells whether this reference is still alive afterwards.
  bool dispatchAlive(Event& event);

  std::vector<FileFilter> filters_;
  std::vector<uint8_t> pendingSave_;
  std::string defaultName_;
  std::string path_;
  std::string name_;
  std::vector<uint8_t> data_;
  size_t maxLoad_ = 0;
  bool busy_ = false;
  // The request whose answer is awaited, 0 for none: a second answer is ignored.
  uint64_t awaited_ = 0;
  uint64_t requests_ = 0;
  std::shared_ptr<bool> alive_;
};

}  // namespace rt
