#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/player/Clock.h"
#include "runtime/player/Player.h"
#include "runtime/shell/InputScript.h"
#include "runtime/sound/WavWriter.h"
#include "tools/headless/HeadlessOptions.h"
#include "tools/headless/OutputFile.h"
#include "tools/headless/VideoRecording.h"

namespace headless {

// Runs a content file in the player on a virtual clock: display frame k happens at
// k × frameMs; scripted input for frame k is delivered just before it. A gameplay record's
// text, if given, is played from the first frame (the engine's replay) in place of input.
class HeadlessRunner {
 public:
  HeadlessRunner(HeadlessOptions options, std::vector<rt::InputEvent> input,
                 std::string record = {});
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // 0 on success, 1 when the content cannot be read or an output (a screenshot, the log,
  // the audio, the record, the standard output) cannot be written in full, each failure told in one
  // line naming the file; messages go to err, the timing report and a "-" log to out.
  int run(std::ostream& out, std::ostream& err);

 private:
  bool openLog(std::ostream& out, std::ostream& err);
  bool openAudio(std::ostream& err);
  void soundOut(const int16_t* samples, size_t frames);
  int play(rt::Player& player, rt::VirtualClock& clock, std::ostream& err);
  static bool saveScreenshot(const rt::BitmapData& frame, const std::string& path,
                             std::ostream& err);
  bool closeOutputs(std::ostream& err);
  // Starts the engine's recorder or the replay of the record before the first step.
  void startRecordOrReplay() const;
  bool writeRecord(std::ostream& err) const;
  void report(std::ostream& out) const;

  HeadlessOptions options_;
  std::vector<rt::InputEvent> input_;
  std::string record_;
  std::unique_ptr<OutputFile> log_;
  std::unique_ptr<rt::WavWriter> audio_;
  std::unique_ptr<VideoRecording> video_;
  std::vector<double> contentMs_;
  std::vector<double> drawMs_;
};

}  // namespace headless
