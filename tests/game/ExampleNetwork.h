#pragma once

// Math.random draws that make Network build chosen networks, among them the worked example
// (HCKANDGLBMJEIF in groups HCK ANDG LBM JEIF, connections CN DM BE: chain HCDBF).

#include <deque>
#include <string>
#include <utility>

namespace example_network {

// The draws that make Util::shuffleString turn "ABCDEFGHIJKLMN" into target: at step i,
// swap i with wherever target[i] stands now (always at i or after it).
inline std::deque<double> drawsForShuffle(const std::string& target) {
  std::string s = "ABCDEFGHIJKLMN";
  std::deque<double> draws;
  for (size_t i = 0; i < s.size(); ++i) {
    const size_t j = s.find(target[i], i);
    draws.push_back((double(j) + 0.5) / double(s.size()));
    std::swap(s[i], s[j]);
  }
  return draws;
}

inline double at(int index, int length) {
  return (index + 0.5) / length;
}

// The worked example: HCKANDGLBMJEIF, sizes 3 4 3 4, connections CN, DM, BE.
inline std::deque<double> exampleDraws() {
  auto d = drawsForShuffle("HCKANDGLBMJEIF");
  for (double v : {at(1, 4), at(3, 4),   // sizes: groups 1 and 3 grow
                   at(0, 3), at(0, 4),   // H is the first saboteur: drawn again
                   at(1, 3), at(1, 4),   // CN
                   at(2, 4), at(2, 3),   // DM
                   at(1, 3), at(3, 4),   // BF: F is the last saboteur: again
                   at(1, 3), at(1, 4)})  // BE
    d.push_back(v);
  return d;
}

}  // namespace example_network
