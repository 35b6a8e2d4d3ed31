#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/system/replay/FrameRecord.h"

// Input recorded step by step with the random seed it started from, as a text that can be
// saved and loaded, and played back in place of the live input. Only steps with some input
// are stored; the step counter fills the gaps.
//
// Besides the input, a record notes what a faithful replay needs, in lines beginning with "#"
// that older readers skip: "#steps N", how long the recording ran; "#pointer X Y", where the
// pointer was when it began; "#game NAME VALUE", the game's state that outlives a restart.
class OrbReplay {
 public:
  // Far beyond what hours of play record (a step's line is some twenty bytes, a line with
  // every key held a few thousand), and small enough that the records of any text taken fit
  // in a few hundred megabytes.
  static constexpr size_t MAX_TEXT_LENGTH = 8 << 20;
  static constexpr size_t MAX_LINE_LENGTH = 64 << 10;

  // The game's state that outlives a restart, as names and values (one line each, no spaces
  // in a name, no line feeds in a value).
  using StaticState = std::vector<std::pair<std::string, std::string>>;

  double seed = 0;
  int32_t frame = 0;
  int32_t frameCount = 0;
  bool finished = false;
  // The steps the recording ran; 0 when the record does not say, and then a playback ends
  // with its last record.
  int32_t length = 0;
  std::optional<MouseRecord> startPointer;
  StaticState staticState;

  void create(double seed);
  // Stores the present input of OrbG.keys and OrbG.mouse as the next step.
  void recordFrame();
  // The seed line, the notes and one line per record, each ended by a line feed; none
  // without records.
  std::optional<std::string> save() const;
  // The same text, also when nothing was recorded.
  std::string text() const;
  // Replaces the records with those of the text. Lines that do not follow the format are
  // skipped; a first line that is not a number gives the seed 0. False, leaving no records and
  // the seed 0, for a text longer than MAX_TEXT_LENGTH, a line longer than MAX_LINE_LENGTH or
  // records that do not fit in memory.
  bool load(std::string_view text);
  void rewind();
  // Resets the input and applies the record of the present step, if there is one.
  void playNextFrame();
  // The mouse record that playNextFrame is about to apply, if the present step has one.
  std::optional<MouseRecord> upcomingMouse() const;
  void destroy();

  const std::vector<FrameRecord>& frames() const { return _frames; }

 private:
  void clearStore();
  bool readRecords(std::string_view text);
  void append(FrameRecord record);
  void loadNote(const std::string& line);
  std::string notes() const;

  std::vector<FrameRecord> _frames;
  int32_t _capacity = 100;
  int32_t _marker = 0;
};
