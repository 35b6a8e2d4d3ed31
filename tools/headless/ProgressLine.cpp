/*
 * Rewrites one terminal line with the progress of a long task, at most twice a second and only
 * after three quiet seconds; end() moves past it.
 */
#include "tools/headless/ProgressLine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <utility>

namespace headless {
namespace {

constexpr std::chrono::seconds kQuiet{3};
constexpr std::chrono::milliseconds kRefresh{500};

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, std::string what, int total)
    : err_(err),
      what_(std::move(what)),
      total_(total),
      terminal_(&err == &std::cerr && ::isatty(STDERR_FILENO)) {}

void ProgressLine::update(int done) {
  const auto now = Clock::now();
  if (!terminal_ || now - start_ < kQuiet || (showing_ && now - shown_ < kRefresh)) return;
  // The product is taken in 64 bits, as an int overflows above some 21 million frames. A total of
  // 0 divides by 1.
  err_ << "\rvarnholt-headless: " << what_ << " " << done << " of " << total_ << " ("
       << int64_t(done) * 100 / std::max(total_, 1) << "%)" << std::flush;
  showing_ = true;
  shown_ = now;
}

void ProgressLine::end() {
  if (showing_) err_ << "\n" << std::flush;
  showing_ = false;
}

}  // namespace headless
