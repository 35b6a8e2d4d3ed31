#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/files/FileReference.h"
#include "runtime/text/TextField.h"

// The debugger overlay's recorder strip: open a record, record / stop, restart, pause / play,
// single step, and the run time of the present recording or playback. A button acts when the
// pointer is pressed and released over it; while recording only the record place reacts.
class VCR : public rt::Sprite {
 public:
  static constexpr const char* FILE_DESCRIPTION = "Orbwick Game Recording";
  static constexpr const char* FILE_PATTERN = "*.owr";
  static constexpr const char* DEFAULT_FILE_NAME = "replay.owr";

  enum Button { OPEN, RECORD, RESTART, PAUSE, STEP, BUTTON_COUNT };
  enum class RecordPlace { OFF, ON, STOP };

  // The strip centres itself (as the overlay always placed it) on a screen this wide.
  explicit VCR(double screenWidth);

  bool paused = false;
  bool stepRequested = false;

  // Which icon the record place shows.
  void recording();
  void playing();
  void stopped();
  RecordPlace recordPlace() const { return _recordPlace; }
  // Adds a recorded or replayed step to the run time and shows it.
  void updateRuntime(uint32_t ms);
  double runtime() const { return _runtime; }
  const rt::TextField& runtimeDisplay() const { return *_runtimeDisplay; }
  double stripWidth() const;
  double buttonX(Button button) const;

  // The pointer in the strip's own coordinates; releases carry whether Alt was held.
  void pointerMoved(double localX, double localY);
  void pointerPressed(double localX, double localY);
  void pointerReleased(bool alt);

  void onOpen();
  void onRecord(bool alt);
  void onRestart(bool alt);
  void onPause();
  void onStep();

 private:
  struct Place {
    std::shared_ptr<rt::Bitmap> icon;
    bool over = false;
    bool pressed = false;
  };
  static std::shared_ptr<rt::BitmapData> icon(const std::string& name);
  void act(Button button, bool alt);
  void updateIcons();
  void openLoaded();
  void saveRecord(const std::string& text);
  // Called whenever the strip's width may have changed.
  void placeStrip();

  double _screenWidth;
  Place _places[BUTTON_COUNT];
  std::shared_ptr<rt::Bitmap> _logo;
  std::shared_ptr<rt::TextField> _runtimeDisplay;
  std::shared_ptr<rt::BitmapData> _recordOff, _recordOn, _stop, _pause, _play;
  RecordPlace _recordPlace = RecordPlace::OFF;
  double _runtime = 0;
  std::shared_ptr<rt::FileReference> _openFile;
  std::shared_ptr<rt::FileReference> _saveFile;
};
