// The packed content file as the runtime reads it: every picture, sound and face the game and
// the engine ask for is there under its class name, with the size, frames, transparency,
// length, level and metrics the screens rely on.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "runtime/movie/MovieReader.h"
#include "runtime/sound/DecodedSound.h"
#include "runtime/sound/Mp3Decoder.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace {

// The file is read once, on the first call, and the parsed movie is shared by all the tests until
// the process ends.
const rt::Movie& content() {
  static const rt::Movie movie =
      rt::MovieReader::readFile(std::string(VARNHOLT_BIN_DIR) + "/VRNHT.swf");
  return movie;
}

// Pixels lie row after row with no padding, alpha in the top 8 bits. Nothing checks x and y, so
// the caller must stay inside the image.
uint32_t alphaAt(const rt::BitmapData& image, int x, int y) {
  return image.data()[size_t(y) * size_t(image.width()) + size_t(x)] >> 24;
}

// One frame of a sheet cut into equal frames, row after row.
struct Frame {
  // Not owned: the sheet has to outlive its frames, so each test keeps the image in a local
  // variable while it uses them.
  const rt::BitmapData* sheet;
  int left, top, width, height;

  bool empty() const {
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x)
        if (alphaAt(*sheet, x, y) != 0) return false;
    return true;
  }
  // Goes by this frame's width and height alone, so both frames must be of one size, as those from
  // a single framesOf call are.
  bool operator==(const Frame& other) const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (sheet->getPixel32(left + x, top + y) !=
            other.sheet->getPixel32(other.left + x, other.top + y))
          return false;
    return true;
  }
};

// Takes whole frames only; a strip left over at the right or the bottom is dropped. A 600 by 40
// sheet cut at 25 by 40 gives frames 0 to 23.
std::vector<Frame> framesOf(const rt::BitmapData& sheet, int frameWidth, int frameHeight) {
  std::vector<Frame> frames;
  for (int top = 0; top + frameHeight <= sheet.height(); top += frameHeight)
    for (int left = 0; left + frameWidth <= sheet.width(); left += frameWidth)
      frames.push_back({&sheet, left, top, frameWidth, frameHeight});
  return frames;
}

struct PictureCase {
  const char* name;
  int width, height;
  int frameWidth, frameHeight;
  // Indexes in the order of framesOf. For the people's sheet 15 to 23 are listed, which leaves 0
  // to 14 as the drawn figures.
  std::set<int> emptyFrames;
  bool softEdges;  // anti-aliased: partly transparent pixels allowed
};

const PictureCase kPictures[] = {
    {"Assets_personImage", 600, 40, 25, 40, {15, 16, 17, 18, 19, 20, 21, 22, 23}, false},
    {"Assets_siteImage", 50, 50, 50, 50, {}, true},
    {"Assets_bloodSplatterImage", 200, 50, 50, 50, {3}, false},
    {"Assets_backdropImage", 450, 380, 450, 380, {}, false},
    {"Assets_nextButtonImage", 70, 25, 70, 25, {}, false},
    {"Assets_prevButtonImage", 70, 25, 70, 25, {}, false},
    {"Assets_bulletImage", 16, 40, 8, 40, {}, true},
    {"Assets_cycleImage", 210, 100, 210, 100, {}, false},
    {"Assets_lightsImage", 100, 16, 100, 16, {}, false},
    {"Assets_mute", 24, 12, 12, 12, {}, false},
    {"OrbSprite_ImgDefault", 16, 16, 16, 16, {}, false},
    {"OrbButton_ImgDefaultButton", 80, 60, 80, 20, {}, false},
    {"OrbGame_ImgLogo", 6, 6, 6, 6, {}, false},
    {"Mouse_ImgDefaultCursor", 24, 32, 24, 32, {}, false},
    {"OrbDebugger_IconOpen", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconRecordOff", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconRecordOn", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconStop", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconRestart", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconPause", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconPlay", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconStep", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_IconBounds", 11, 11, 11, 11, {}, false},
    {"OrbDebugger_ImgLogo", 6, 12, 6, 12, {}, false},
    {"OrbWindow_ImgHandle", 10, 10, 10, 10, {}, false},
};

TEST(PackedContent, EveryPictureHasItsSizeFramesAndHardEdges) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const auto image = content().image(c.name);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), c.width);
    ASSERT_EQ(image->height(), c.height);
    const auto frames = framesOf(*image, c.frameWidth, c.frameHeight);
    // Both divisions are whole-number ones: 80 by 60 cut at 80 by 20 gives 1 × 3 = 3 frames.
    ASSERT_EQ(int(frames.size()), (c.width / c.frameWidth) * (c.height / c.frameHeight));
    for (int i = 0; i < int(frames.size()); ++i) {
      // Works both ways: a listed frame with a single visible pixel fails, and so does a blank
      // frame that is not listed.
      EXPECT_EQ(frames[size_t(i)].empty(), c.emptyFrames.count(i) == 1) << "frame " << i;
    }
    // The remainder by 255 is 0 only for alpha 0 and 255, so this counts the pixels from 1 to 254.
    int partial = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) partial += alphaAt(*image, x, y) % 255 != 0;
    // Soft pictures may have partly transparent pixels but need not have them, so nothing is asked
    // of them here.
    if (!c.softEdges) {
      EXPECT_EQ(partial, 0);
    }
  }
}

TEST(PackedContent, FifteenDifferentPeople) {
  const auto sheet = content().image("Assets_personImage");
  ASSERT_TRUE(sheet);
  const auto frames = framesOf(*sheet, 25, 40);
  // Each pair is compared once, 15 × 14 / 2 = 105 in all. The blank frames from 15 on are left
  // out, as they would equal one another.
  for (size_t i = 0; i < 15; ++i)
    for (size_t j = i + 1; j < 15; ++j) {
      EXPECT_FALSE(frames[i] == frames[j]) << i << " and " << j;
    }
}

TEST(PackedContent, BackdropIsTransparentExactlyOverTheWindow) {
  const auto backdrop = content().image("Assets_backdropImage");
  ASSERT_TRUE(backdrop);
  int wrong = 0;
  for (int y = 0; y < backdrop->height(); ++y)
    for (int x = 0; x < backdrop->width(); ++x) {
      // Both ends belong to the window: 249 columns by 340 rows. Wrong pixels are counted, so a
      // shifted window gives one failure and not thousands.
      const bool window = x >= 101 && x <= 349 && y >= 10 && y <= 349;
      wrong += alphaAt(*backdrop, x, y) != (window ? 0u : 255u);
    }
  EXPECT_EQ(wrong, 0);
}

struct SoundCase {
  const char* name;
  // Counted per channel. The numbers are whole multiples of 1,152, the samples in one MPEG-1 Layer
  // III frame: 4608 is four frames, about a tenth of a second.
  uint32_t samples;  // at 44,100 Hz
  int channels;
};

const SoundCase kSounds[] = {
    {"Assets_buttonDownSound", 4608, 2}, {"Assets_buttonUpSound", 4608, 2},
    {"Assets_clickSound", 6912, 1},      {"Assets_gunshotSound", 56448, 1},
    {"Assets_introSound", 167040, 2},    {"Assets_victorySound", 91008, 2},
    {"Assets_failureSound", 246528, 2},  {"Assets_walkingMusic", 433152, 1},
    {"Assets_movieMusic", 444672, 1},    {"Assets_busMusic", 444672, 1},
    {"Assets_speechMusic", 444672, 1},   {"Assets_runningMusic", 444672, 1},
    {"OrbGame_SndBeep", 4608, 2},
};

int peakOf(const rt::PcmData& pcm) {
  // Samples are widened to int first, because the absolute value of -32768 does not fit in 16
  // bits. With no samples the peak stays 0.
  int peak = 0;
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Full scale, 32768, is 0 dB. The floor of 1 keeps the logarithm away from zero, so pure silence
// reads as about -90 dB.
double dbfs(int level) {
  return 20 * std::log10(std::max(level, 1) / 32768.0);
}

TEST(PackedContent, EverySoundHasItsLengthChannelsAndLevel) {
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    const auto asset = content().sound(c.name);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->format, 2);
    EXPECT_EQ(asset->rate, 44100);
    EXPECT_TRUE(asset->sixteenBit);
    EXPECT_EQ(asset->stereo, c.channels == 2);
    // The table's length is a guide within 5 percent, so 4608 allows about 230 samples either way.
    // The decoded lengths below must equal the asset's own count exactly.
    EXPECT_NEAR(double(asset->sampleCount), double(c.samples), 0.05 * c.samples);

    std::string problem;
    const rt::PcmData pcm = rt::DecodedSound::decode(*asset, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(pcm.channels, c.channels);
    EXPECT_EQ(pcm.frames(), asset->sampleCount);
    // The stream itself, trimmed as its encoder's tag says, lasts what the tag promises.
    const auto trimmed = rt::Mp3Decoder::decode(asset->data.data(), asset->data.size(), true);
    EXPECT_EQ(trimmed.pcm.frames(), asset->sampleCount);

    const double peak = dbfs(peakOf(pcm));
    // On the 16-bit scale the peak must lie between about 1,036 (-30 dB) and 29,204 (-1 dB).
    EXPECT_LE(peak, -1.0);
    EXPECT_GE(peak, -30.0) << "nearly silent";
  }
}

// Every character of every string literal in the game's sources: what the game can draw,
// a little more (log lines) and never less.
std::set<char32_t> charactersOfGameTexts() {
  // A small scan with one index: comments and character literals are stepped over first, so that a
  // quote inside them does not open a string.
  std::set<char32_t> found;
  const QDir dir(QString(VARNHOLT_SOURCE_DIR) + "/game");
  for (const QString& file : dir.entryList({"*.cpp", "*.h"}, QDir::Files)) {
    QFile f(dir.filePath(file));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString source = QString::fromUtf8(f.readAll());
    for (qsizetype i = 0; i < source.size(); ++i) {
      const QChar c = source[i];
      if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
        while (i < source.size() && source[i] != '\n') ++i;
      } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
        // The search starts after the opening pair, so that its star cannot also close the
        // comment. With no end found the rest of the file is passed over.
        i = source.indexOf("*/", i + 2);
        if (i < 0) break;
        // The index stands on the star; this moves it to the slash, and the loop's own step goes
        // past that.
        ++i;
      } else if (c == '\'') {  // a character literal: skip it, it may hold a quote
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal.
        for (++i; i < source.size() && source[i] != '\''; ++i)
          if (source[i] == '\\') ++i;
      } else if (c == '"') {
        for (++i; i < source.size() && source[i] != '"'; ++i) {
          if (source[i] == '\\') {  // \n, \t: layout, not glyphs; \" and \\ are themselves
            ++i;
            if (source[i] == '"' || source[i] == '\\') found.insert(source[i].unicode());
          } else if (!source[i].isSpace()) {
            found.insert(source[i].unicode());
          }
        }
      }
    }
  }
  // Numbers put together at run time appear in no literal, so the digits are always added.
  for (char32_t digit = U'0'; digit <= U'9'; ++digit) found.insert(digit);
  return found;
}

struct FaceCase {
  const char* name;
  const char* family;
  double ascent, descent;  // pixels at size 8
  // Zero demands the exact value; 0.5 lets an ascent of 9 lie anywhere from 8.5 to 9.5.
  double tolerance;
  bool wholeAscii;  // the engine's own texts (tray, debugger) need every printable character
};

const FaceCase kFaces[] = {
    {"Assets_headFont", "HEAD", 6, 2, 0, false},
    {"Assets_mainFont", "MAIN", 9, 2, 0.5, false},
    {"OrbGame_junk", "system", 8, 2, 0, true},
};

TEST(PackedContent, EveryFaceDrawsTheGamesTextsWithItsMetrics) {
  const std::set<char32_t> texts = charactersOfGameTexts();
  // The digits alone make 10. A scan that found no sources would otherwise leave the faces almost
  // nothing to prove.
  ASSERT_GT(texts.size(), 40u);
  // Has to come before the isEmbedded check and the text field below, which look the faces up by
  // family name.
  rt::FontLibrary::addMovieFonts(content());
  for (const FaceCase& c : kFaces) {
    SCOPED_TRACE(c.name);
    const auto bytes = content().binary(c.name);
    ASSERT_TRUE(bytes);
    // Loaded straight from the packed bytes at 8 pixels, so the character check does not depend on
    // FontLibrary.
    const QRawFont raw(
        QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())), 8);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName().toStdString(), c.family);
    std::set<char32_t> wanted = texts;
    if (c.wholeAscii)
      for (char32_t ch = 0x21; ch < 0x7F; ++ch) wanted.insert(ch);
    // Gathered over the whole set, so that one failure names every character the face lacks.
    std::u32string missing;
    for (char32_t ch : wanted) {
      if (!raw.supportsCharacter(uint(ch))) missing += ch;
    }
    EXPECT_TRUE(missing.empty()) << QString::fromUcs4(missing.data(), missing.size()).toStdString();

    ASSERT_TRUE(rt::FontLibrary::isEmbedded(c.family));
    auto field = rt::TextField::create();
    field->embedFonts = true;
    rt::TextFormat format;
    format.font = c.family;
    format.size = 8;
    field->setDefaultTextFormat(format);
    field->setText("Hg");
    const auto metrics = field->getLineMetrics(0);
    EXPECT_NEAR(metrics.ascent, c.ascent, c.tolerance);
    EXPECT_NEAR(metrics.descent, c.descent, c.tolerance);
  }
}

}  // namespace
