/*
 * Builds a tray of volume bars and runs its cycle of showing, waiting and sliding away. build()
 * must come first, as it makes the bars and parks the tray; show() then starts the timer, and
 * update() counts it down before moving the tray up. Loading and saving each bind a short-lived
 * OrbSave of their own.
 */
#include "engine/system/SoundTray.h"

#include <cmath>

#include "engine/OrbCamera.h"
#include "engine/OrbG.h"
#include "engine/system/OrbSave.h"

namespace {

// Layout, in tray units (drawn at scale 2): an 80 × 30 backdrop, the "VOLUME" text box below
// the bars at (0, 16) of 80 × 30, ten bars standing on y = 15.
constexpr double kScale = 2;
constexpr double kWidth = 80;
constexpr double kHeight = 30;
constexpr double kTextTop = 16;
constexpr double kTextHeight = 30;
constexpr double kShownSeconds = 1;
constexpr const char* kSaveName = "orbwick";

}  // namespace

void SoundTray::build() {
  // Half the stage less half the drawn tray: a width of 320 at zoom 2 gives 320 - 80 = 240.
  x = (OrbG::width / 2.0) * OrbCamera::defaultZoom - (kWidth / 2) * kScale;
  scaleX = scaleY = kScale;
  addChild(rt::Bitmap::create(
      std::make_shared<rt::BitmapData>(int(kWidth), int(kHeight), true, 0x7F000000)));
  for (int i = 1; i <= int(BAR_COUNT); ++i) {
    // Bar i is i units tall and starts at 15 - i, so all share one base: the first is at (10, 14),
    // the tenth at (64, 5).
    auto bar = rt::Bitmap::create(std::make_shared<rt::BitmapData>(4, i, false, 0xFFFFFFFF));
    bar->x = 10 + 6 * (i - 1);
    bar->y = 15 - i;
    _bars[size_t(i - 1)] = bar;
    addChild(bar);
  }
  addChild(createText());
  // Parked at -92, which update() takes as already gone.
  y = -trayHeight();
  visible = false;
  loadSettings();
}

std::shared_ptr<rt::TextField> SoundTray::createText() const {
  auto text = rt::TextField::create();
  text->setWidth(kWidth);
  text->setHeight(kTextHeight);
  text->x = 0;
  text->y = kTextTop;
  text->multiline = true;
  text->wordWrap = true;
  text->selectable = false;
  text->embedFonts = true;
  text->antiAliasType = "normal";
  text->gridFitType = "pixel";
  rt::TextFormat format;
  format.font = "system";
  format.size = 8;
  format.color = 0xFFFFFF;
  format.align = "center";
  text->setDefaultTextFormat(format);
  text->setText("VOLUME");
  return text;
}

double SoundTray::trayHeight() const {
  return (kTextTop + kTextHeight) * kScale;
}

size_t SoundTray::litBars() const {
  size_t lit = 0;
  // The exact comparison works because show() sets alpha to exactly 1 or 0.5.
  for (const auto& bar : _bars)
    if (bar && bar->alpha == 1) ++lit;
  return lit;
}

void SoundTray::show() {
  _timer = kShownSeconds;
  y = 0;
  visible = true;
  // Rounds to the nearest tenth: a volume of 0.46 gives 5.1, so five bars light up.
  const auto lit = OrbG::mute ? 0 : int(std::floor(OrbG::volume() * 10 + 0.5));
  for (int i = 0; i < int(BAR_COUNT); ++i)
    if (_bars[size_t(i)]) _bars[size_t(i)]->alpha = i < lit ? 1 : 0.5;
}

void SoundTray::update(double ms) {
  // The frame that uses up the timer still returns here, so the slide starts on the next one.
  if (_timer && *_timer > 0) {
    *_timer -= ms / 1000;
    return;
  }
  const double h = trayHeight();
  // Stops a parked tray from saving again every frame.
  if (y <= -h) return;
  // Two stage heights a second: 16 ms at height 240 moves it 7.68.
  y -= (ms / 1000) * OrbG::height * 2;
  if (y > -h) return;
  visible = false;
  saveSettings();
}

void SoundTray::loadSettings() {
  OrbSave save;
  if (!save.bind(kSaveName)) return;
  restore(*save.data);
  save.destroy();
}

void SoundTray::restore(const rt::Value& saved) {
  if (const rt::Value* sound = saved.find("sound")) {
    if (const rt::Value* volume = sound->find("volume")) OrbG::volume(volume->toNumber());
    if (const rt::Value* mute = sound->find("mute")) OrbG::mute = mute->toBoolean();
  }
}

void SoundTray::saveSettings() {
  OrbSave save;
  if (!save.bind(kSaveName)) return;
  rt::Value& sound = (*save.data)["sound"];
  // The reference points into the record, so a missing or non-object entry is replaced there
  // before its keys are set.
  if (!sound.isObject()) sound = rt::Value::object();
  sound["mute"] = OrbG::mute;
  sound["volume"] = OrbG::volume();
  save.close();
}
