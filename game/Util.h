#pragma once

#include <string>
#include <vector>

// Helpers the game's screens share: random shuffles drawn from Math.random, interpolation,
// and (for the screens) arrow buttons, the mute button and button sounds.
class Util {
 public:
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
