#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/replay/FrameRecord.h"

// Input recorded step by step with the random seed it started from, as a text that can be
// saved and loaded, and played back in place of the live input. Only steps with some input
// are stored; the step counter fills the gaps.
class OrbReplay {
 public:
  // Far beyond what hours of play record (a step's line is some twenty bytes, a line with
  // every key held a few thousand), and small enough that the records of any text taken fit
  // in a few hundred megabytes.
  static constexpr size_t MAX_TEXT_LENGTH = 8 << 20;
  static constexpr size_t MAX_LINE_LENGTH = 64 << 10;

  double seed = 0;
  int32_t frame = 0;
  int32_t frameCount = 0;
  bool finished = false;

  void create(double seed);
  // Stores the present input of OrbG.keys and OrbG.mouse as the next step.
  void recordFrame();
  // The seed line and one line per record, each ended by a line feed; none without records.
  std::optional<std::string> save() const;
  // Replaces the records with those of the text. Lines that do not follow the format are
  // skipped; a first line that is not a number gives the seed 0. False, leaving no records and
  // the seed 0, for a text longer than MAX_TEXT_LENGTH, a line longer than MAX_LINE_LENGTH or
  // records that do not fit in memory.
  bool load(std::string_view text);
  void rewind();
  // Resets the input and applies the record of the present step, if there is one.
  void playNextFrame();
  void destroy();

  const std::vector<FrameRecord>& frames() const { return _frames; }

 private:
  void clearStore();
  bool readRecords(std::string_view text);
  void append(FrameRecord record);

  std::vector<FrameRecord> _frames;
  int32_t _capacity = 100;
  int32_t _marker = 0;
};
