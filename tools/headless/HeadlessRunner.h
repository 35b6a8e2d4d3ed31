#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/headless/HeadlessOptions.h"
#include "tools/headless/InputScript.h"

namespace headless {

// Runs a content file in the player on a virtual clock: display frame k happens at
// k × frameMs; scripted input for frame k is delivered just before it.
class HeadlessRunner {
 public:
  HeadlessRunner(HeadlessOptions options, std::vector<InputEvent> input);
  // 0 on success, 1 when the content cannot be read or an output cannot be written;
  // messages go to err, the timing report to out.
  int run(std::ostream& out, std::ostream& err);

 private:
  HeadlessOptions options_;
  std::vector<InputEvent> input_;
};

}  // namespace headless
