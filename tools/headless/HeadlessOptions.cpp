/*
 * Turns the words of the command line into a HeadlessOptions, or throws UsageError at the first
 * thing it cannot take. parse() walks the words once from left to right and checks each number
 * against its range as it is read. Rules that tie two options together wait until the loop is
 * over, so the order in which the options are given does not matter to them.
 */
#include "tools/headless/HeadlessOptions.h"

#include <charconv>
#include <limits>

#include "tools/video/VideoFormat.h"

namespace headless {
namespace {

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, and "12x"
// fails because p stops at the x. A value too large for T fails through ec. For --frame-ms, 1000
// passes and 1001 is told "from 1 to 1000".
template <class T>
T number(const std::string& option, const std::string& text, T min,
         T max = std::numeric_limits<T>::max()) {
  T value{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || value < min || value > max) {
    // With no upper limit given, the message leaves it out instead of printing the largest T.
    const std::string range = max == std::numeric_limits<T>::max()
                                  ? "from " + std::to_string(min)
                                  : "from " + std::to_string(min) + " to " + std::to_string(max);
    throw UsageError(option + " needs a whole number " + range + ", not \"" + text + "\"");
  }
  return value;
}

// A screenshot after the last frame would never be taken, and its file never written.
void checkScreenshots(const HeadlessOptions& o) {
  for (const auto& s : o.screenshots)
    if (s.frame > o.frames)
      throw UsageError("--screenshot " + std::to_string(s.frame) + ":" + s.path +
                       " comes after the last frame (" + std::to_string(o.frames) + ")");
}

// The format is chosen by the path alone. One frame is the default, so the frame count fails here
// only after --frames 0.
void checkVideo(const HeadlessOptions& o) {
  if (o.videoPath.empty()) return;
  if (!video::VideoFormat::forPath(o.videoPath))
    throw UsageError("--video takes a " + video::VideoFormat::known() + " file, not \"" +
                     o.videoPath + "\"");
  if (o.frames < 1) throw UsageError("--video needs at least one frame");
}

// A replay is the run's whole input, and a record of it would carry another seed than the
// one its draws came from.
void checkRecordOptions(const HeadlessOptions& o) {
  if (o.replayPath.empty()) return;
  if (!o.inputPath.empty())
    throw UsageError("--replay plays in place of --input: give one of them");
  if (!o.recordPath.empty()) throw UsageError("--record and --replay do not go together");
}

// Splits at the first colon, so the path may hold more of them: "12:a:b.png" is frame 12 and the
// file "a:b.png". An empty path is refused here, an empty frame by number().
HeadlessOptions::Screenshot screenshot(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size())
    throw UsageError("--screenshot takes FRAME:FILE.png");
  return {number<int>("--screenshot", text.substr(0, colon), 1), text.substr(colon + 1)};
}

}  // namespace

// The ranges and defaults are plain text, so a change to those in HeadlessOptions has to be
// repeated here.
const char* HeadlessOptions::usage() {
  return "usage: varnholt-headless [--content FILE] [--frames N] [--frame-ms MS] [--seed N]\n"
         "                         [--input FILE] [--screenshot FRAME:FILE.png]... [--log FILE|-]\n"
         "                         [--audio-out FILE.wav] [--video FILE.webm|FILE.mp4]\n"
         "                         [--video-scale SCALE] [--timing] [--timing-from FRAME]\n"
         "                         [--record FILE.owr | --replay FILE.owr]\n"
         "       varnholt-headless --help\n"
         "  MS: 1 to 1000 (default 33); FRAME: 1 to N (--frames, default 1);\n"
         "  SCALE: 1 to 4 (default 2)\n";
}

HeadlessOptions HeadlessOptions::parse(const std::vector<std::string>& args) {
  HeadlessOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Options without a value come before the check for a following word, so they may stand last.
    if (a == "--timing") {
      o.timing = true;
      continue;
    }
    if (a == "--help") {
      o.help = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) throw UsageError("unexpected argument \"" + a + "\"");
    if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
    // Whatever follows is taken as the value, which lets "-" follow --log. An option given twice
    // keeps its later value, except --screenshot, which adds one each time.
    const std::string& v = args[++i];
    if (a == "--content")
      o.content = v;
    else if (a == "--frames")
      o.frames = number<int>(a, v, 0);
    else if (a == "--timing-from") {
      // Asking where the timing starts also turns it on.
      o.timingFrom = number<int>(a, v, 1);
      o.timing = true;
    } else if (a == "--frame-ms")
      o.frameMs = number<int>(a, v, 1, kMaxFrameMs);
    else if (a == "--seed")
      o.seed = number<uint64_t>(a, v, 0);
    else if (a == "--input")
      o.inputPath = v;
    else if (a == "--record")
      o.recordPath = v;
    else if (a == "--replay")
      o.replayPath = v;
    else if (a == "--screenshot")
      o.screenshots.push_back(screenshot(v));
    else if (a == "--log")
      o.logPath = v;
    else if (a == "--audio-out")
      o.audioOut = v;
    else if (a == "--video")
      o.videoPath = v;
    else if (a == "--video-scale")
      o.videoScale = number<int>(a, v, 1, kMaxVideoScale);
    else
      throw UsageError("unknown option " + a);
  }
  checkScreenshots(o);
  checkVideo(o);
  checkRecordOptions(o);
  return o;
}

}  // namespace headless
