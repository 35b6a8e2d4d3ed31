#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/OrbCallback.h"

class OrbButton;
class OrbCheckButton;

// Helpers the game's screens share: random shuffles drawn from Math.random, interpolation, and (for
// the screens) arrow buttons, the mute button and button sounds.
class Util {
 public:
  static constexpr uint32_t kCornerTL = 0;
  static constexpr uint32_t kCornerTR = 1;
  static constexpr uint32_t kCornerBL = 2;
  static constexpr uint32_t kCornerBR = 3;
  static constexpr uint32_t kCornerCustom = 4;

  // Arrow plates at the bottom right and bottom left, labelled in the heading font.
  static std::shared_ptr<OrbButton> makeNextButton(const std::string& label, OrbCallback onClick);
  static std::shared_ptr<OrbButton> makePrevButton(const std::string& label, OrbCallback onClick);
  // A loudspeaker toggle 10 pixels in from a screen corner (or at x, y), showing OrbG::mute.
  static std::shared_ptr<OrbCheckButton> createMuteButton(uint32_t corner, double x = 0,
                                                          double y = 0);
  // Flips the mute and turns the current state's own mute buttons (not those in its groups).
  static void toggleMute();
  // The one callback every mute button carries; buttons are recognised by it.
  static const OrbCallback& toggleMuteCallback();
  // Press and release sounds for every button of the current state's tree, as it is now.
  static void attachButtonSounds();

  // Swaps element i with a random element of the whole array, for i = 0 .. length − 1.
  template <class T>
  static std::vector<T>& shuffleArray(std::vector<T>& array);
  static std::string shuffleString(const std::string& text);
  static double lerp(double a, double b, double t) { return a + (b - a) * t; }
  // The value mapped from low..high onto from..to, held at the ends.
  static double lerpScale(double value, double low, double high, double from, double to);

 private:
  static size_t randomIndex(size_t length);
};

template <class T>
std::vector<T>& Util::shuffleArray(std::vector<T>& array) {
  for (size_t i = 0; i < array.size(); ++i) std::swap(array[i], array[randomIndex(array.size())]);
  return array;
}
