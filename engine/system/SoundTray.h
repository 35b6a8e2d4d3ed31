#pragma once

#include <array>
#include <memory>
#include <optional>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/storage/Value.h"
#include "runtime/text/TextField.h"

// The volume display the game loop shows when a volume key is used: ten bars over "VOLUME" on
// a translucent backdrop, drawn at scale 2 and centred on the stage. Shown, it stays a second,
// then slides up out of view; once gone it saves the volume and mute under "orbwick", which it
// loads when it is built.
class SoundTray : public rt::Sprite {
 public:
  static constexpr size_t BAR_COUNT = 10;

  // Lays the tray out above the top of the stage, hidden, and loads the stored settings.
  void build();
  // Puts the tray fully in view for a second, its bars lit for the present volume.
  void show();
  // Counts the shown time down by a frame of real time, or slides the tray away.
  void update(double ms);
  // The displayed height, stage pixels: the text box is the lowest part of the tray.
  double trayHeight() const;
  // Of the lowest-first bars, those lit (alpha 1) for the volume last shown.
  size_t litBars() const;
  // Takes the volume and mute from a saved record's "sound" entry, where it has them.
  static void restore(const rt::Value& saved);

 private:
  std::shared_ptr<rt::TextField> createText() const;
  void loadSettings();
  void saveSettings();

  // Seconds the tray still stays fully shown; unset until first shown, which counts as run out.
  std::optional<double> _timer;
  std::array<std::shared_ptr<rt::Bitmap>, BAR_COUNT> _bars;
};
