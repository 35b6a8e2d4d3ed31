#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/files/FileFilter.h"

namespace rt {

// A file the user picks: browse for one and load its bytes, or save bytes where the user
// says. Each call only starts the work; the dialog and the events it ends in come between
// frames (Event::SELECT or Event::CANCEL, then Event::COMPLETE or an IOErrorEvent). A save
// replaces its file atomically: a failed save leaves what was there.
class FileReference : public EventDispatcher {
 public:
  FileReference();
  ~FileReference() override;

  // Asks for a file to open. False (and nothing happens) while a dialog is already pending.
  bool browse(std::vector<FileFilter> filters = {});
  // Reads the selected file into data(). False without a selection or while busy.
  bool load();
  // Asks where to save the bytes, proposing the file-name part of defaultName, and writes
  // them there. False while busy.
  bool save(std::vector<uint8_t> bytes, const std::string& defaultName = "");

  // The selected file's name (without its folder), "" before a selection.
  const std::string& name() const { return name_; }
  // The loaded bytes.
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  void select(const std::string& path);
  void start(void (FileReference::*work)());
  void runBrowse();
  void runLoad();
  void runSave();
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
  bool busy_ = false;
  std::shared_ptr<bool> alive_;
};

}  // namespace rt
