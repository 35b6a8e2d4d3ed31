/*
 * Draws the recorder strip, tracks the pointer over its five buttons and turns clicks into calls
 * on OrbG. A move updates the hover flags, a press latches them, and a release runs the handler of
 * a button that was pressed and is still hovered. The record handler does not set the record place
 * itself: recording, playing and stopped do, and that state decides what the next click there
 * means. Pausing and stepping only set public flags for the code that runs the steps.
 */
#include "engine/system/debug/VCR.h"

#include "engine/OrbG.h"
#include "engine/OrbU.h"
#include "engine/system/replay/OrbReplay.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/player/Player.h"

namespace {

constexpr double kIconSize = 11;
constexpr double kSpacing = 7;
constexpr double kLogoWidth = 6;
constexpr double kStripHeight = 15;
constexpr double kRuntimeWidth = 80;
constexpr double kDimmedWhileRecording = 0.35;
constexpr double kOver = 1;
constexpr double kOut = 0.8;

void unableToOpen() {
  OrbG::log("ERROR: Unable to open orbwick gameplay record.");
}

}  // namespace

std::shared_ptr<rt::BitmapData> VCR::icon(const std::string& name) {
  auto image = rt::Player::embeddedImage(name);
  // Without the picture the place still takes the pointer.
  return image ? image : std::make_shared<rt::BitmapData>(int(kIconSize), int(kIconSize), true, 0);
}

VCR::VCR(double screenWidth)
    : _screenWidth(screenWidth),
      _runtimeDisplay(rt::TextField::create()),
      _recordOff(icon("OrbDebugger_IconRecordOff")),
      _recordOn(icon("OrbDebugger_IconRecordOn")),
      _stop(icon("OrbDebugger_IconStop")),
      _pause(icon("OrbDebugger_IconPause")),
      _play(icon("OrbDebugger_IconPlay")) {
  // The order must follow the Button enum, because the loop uses the index as the button.
  const std::shared_ptr<rt::BitmapData> pictures[BUTTON_COUNT] = {
      icon("OrbDebugger_IconOpen"), _recordOff, icon("OrbDebugger_IconRestart"), _pause,
      icon("OrbDebugger_IconStep")};
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    _places[b].icon = rt::Bitmap::create(pictures[b]);
    _places[b].icon->x = buttonX(Button(b));
    addChild(_places[b].icon);
  }
  _logo = rt::Bitmap::create(icon("OrbDebugger_ImgLogo"));
  _logo->x = buttonX(RECORD) + kIconSize + kSpacing;
  addChild(_logo);
  rt::TextFormat format;
  format.font = "Courier";
  format.size = 12;
  format.color = 0xFFFFFF;
  format.align = "center";
  _runtimeDisplay->setDefaultTextFormat(format);
  _runtimeDisplay->selectable = false;
  _runtimeDisplay->setWidth(kRuntimeWidth);
  _runtimeDisplay->setHeight(16);
  _runtimeDisplay->x = buttonX(STEP) + kIconSize + kSpacing;
  _runtimeDisplay->y = -2;
  _runtimeDisplay->visible = false;
  addChild(_runtimeDisplay);
  updateIcons();
  placeStrip();
}

// One step is 11 + 7 = 18 and the logo sits between record and restart, so the buttons start at 0,
// 18, 49, 67 and 85. Drawing and hit testing both rely on these positions.
double VCR::buttonX(Button button) const {
  const double step = kIconSize + kSpacing;
  switch (button) {
    case OPEN:
      return 0;
    case RECORD:
      return step;
    case RESTART:
      return 2 * step + kLogoWidth + kSpacing;
    case PAUSE:
      return 3 * step + kLogoWidth + kSpacing;
    default:
      return 4 * step + kLogoWidth + kSpacing;
  }
}

// The icons and the read-out, shown or not: the strip is placed once and stays put.
double VCR::stripWidth() const {
  return _runtimeDisplay->x + _runtimeDisplay->width();
}

void VCR::placeStrip() {
  x = (_screenWidth - stripWidth() / 2) / 2;
  y = 2;
}

// The run time restarts at zero, but the read-out keeps its old text until the next updateRuntime.
void VCR::recording() {
  _recordPlace = RecordPlace::ON;
  _places[RECORD].icon->bitmapData = _recordOn;
  _runtime = 0;
  updateIcons();
}

void VCR::playing() {
  _recordPlace = RecordPlace::STOP;
  _places[RECORD].icon->bitmapData = _stop;
  _runtime = 0;
  updateIcons();
}

// The run time is left alone, so the last total stays on show.
void VCR::stopped() {
  _recordPlace = RecordPlace::OFF;
  _places[RECORD].icon->bitmapData = _recordOff;
  updateIcons();
}

// The total is kept in milliseconds and formatted in seconds: 1500 is passed on as 1.5.
void VCR::updateRuntime(uint32_t ms) {
  _runtime += ms;
  _runtimeDisplay->setText(OrbU::formatTime(_runtime / 1000, true));
  _runtimeDisplay->visible = true;
}

void VCR::updateIcons() {
  const bool recordingNow = _recordPlace == RecordPlace::ON;
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    // Dimming wins over hover, matching the buttons that pointerReleased refuses while recording.
    const bool dimmed = recordingNow && b != RECORD;
    _places[b].icon->alpha = dimmed ? kDimmedWhileRecording : _places[b].over ? kOver : kOut;
  }
}

void VCR::pointerMoved(double lx, double ly) {
  const bool inStrip = ly >= 0 && ly <= kStripHeight;
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    const double left = buttonX(Button(b));
    // Both edges count as inside, so restart takes 49 to 60; the gaps between icons belong to no
    // button.
    _places[b].over = inStrip && lx >= left && lx <= left + kIconSize;
  }
  updateIcons();
}

// Hover is refreshed first, so the press is latched for this position and not for that of the last
// move.
void VCR::pointerPressed(double lx, double ly) {
  pointerMoved(lx, ly);
  for (auto& place : _places) place.pressed = place.over;
}

// No position is passed, so the hover flags of the latest move or press decide. The pressed flag
// is cleared even when nothing acts, or a press released elsewhere could fire on a later release.
void VCR::pointerReleased(bool alt) {
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    const bool acts = _places[b].pressed && _places[b].over;
    _places[b].pressed = false;
    if (acts && (b == RECORD || _recordPlace != RecordPlace::ON)) act(Button(b), alt);
  }
}

void VCR::act(Button button, bool alt) {
  switch (button) {
    case OPEN:
      return onOpen();
    case RECORD:
      return onRecord(alt);
    case RESTART:
      return onRestart(alt);
    case PAUSE:
      return onPause();
    default:
      return onStep();
  }
}

void VCR::onOpen() {
  // The member keeps the request alive after this call returns. The SELECT listener captures a raw
  // pointer, since a shared one would make the object own itself through its own listener.
  _openFile = std::make_shared<rt::FileReference>();
  rt::FileReference* file = _openFile.get();
  file->addEventListener(rt::Event::SELECT,
                         [file](rt::Event&) { file->load(OrbReplay::MAX_TEXT_LENGTH); });
  file->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { openLoaded(); });
  file->addEventListener(rt::Event::IO_ERROR, [](rt::Event&) { unableToOpen(); });
  file->browse({{FILE_DESCRIPTION, FILE_PATTERN}});
}

void VCR::openLoaded() {
  const auto& bytes = _openFile->data();
  const std::string text(bytes.begin(), bytes.end());
  if (text.empty()) {
    OrbG::log("ERROR: Empty orbwick gameplay record.");
    return;
  }
  if (!OrbG::loadReplay(text)) unableToOpen();
}

void VCR::onRecord(bool alt) {
  if (_recordPlace == RecordPlace::STOP) {
    OrbG::stopReplay();
  } else if (_recordPlace == RecordPlace::ON) {
    const auto text = OrbG::stopRecording();
    // An absent or empty recording opens no save dialog.
    if (text && !text->empty()) saveRecord(*text);
  } else {
    // A pause is lifted through onPause, so the flag and the icon change together before recording
    // starts.
    if (paused) onPause();
    OrbG::recordReplay(!alt);
  }
}

void VCR::saveRecord(const std::string& text) {
  // A member separate from _openFile, so a save does not drop an open request that is still
  // pending.
  _saveFile = std::make_shared<rt::FileReference>();
  _saveFile->addEventListener(rt::Event::COMPLETE, [](rt::Event&) {
    OrbG::log("ORBWICK: successfully saved orbwick gameplay record.");
  });
  _saveFile->addEventListener(rt::Event::IO_ERROR, [](rt::Event&) {
    OrbG::log("ERROR: problem saving orbwick gameplay record.");
  });
  _saveFile->save(std::vector<uint8_t>(text.begin(), text.end()), DEFAULT_FILE_NAME);
}

void VCR::onRestart(bool alt) {
  OrbG::reloadReplay(!alt);
}

void VCR::onPause() {
  paused = !paused;
  // The icon shows what the next click will do, not the present state.
  _places[PAUSE].icon->bitmapData = paused ? _play : _pause;
}

// Stepping a running game pauses it first. The request is a flag and not a count, so clicks made
// before it is cleared merge into one step.
void VCR::onStep() {
  if (!paused) onPause();
  stepRequested = true;
}
