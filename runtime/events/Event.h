#pragma once

#include <string>

namespace rt {

class EventDispatcher;

// An event delivered to listeners. Subclasses carry the details of mouse, key and
// other events; a listener that knows the type casts to the subclass.
class Event {
 public:
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* SOUND_COMPLETE = "soundComplete";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* SELECT = "select";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* IO_ERROR = "ioError";

  explicit Event(std::string type, bool bubbles = false)
      : type_(std::move(type)), bubbles_(bubbles) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  void stopPropagation() { stopped_ = true; }
  bool propagationStopped() const { return stopped_; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool stopped_ = false;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace rt
