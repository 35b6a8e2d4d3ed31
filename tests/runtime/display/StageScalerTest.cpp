// The stage's picture on the screen: whole scales repeat pixels, other scales stay sharp.

#include "runtime/display/StageScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "runtime/bitmap/WideVectors.h"

namespace {

constexpr rt::StageFit::Size kStage{900, 760};
constexpr uint32_t kBlack = 0xFF000000u;

// The game draws every one of its pixels as a 2 × 2 square of stage pixels; each square
// here gets its own colour.
uint32_t blockColour(int bx, int by) {
  const uint32_t h = uint32_t(bx * 7919 + by * 104729 + 1) * 2654435761u;
  return 0xFF000000u | (h >> 8);
}

rt::BitmapData gamePixels() {
  rt::BitmapData stage(kStage.width, kStage.height, false);
  for (int y = 0; y < kStage.height; ++y)
    for (int x = 0; x < kStage.width; ++x)
      stage.data()[y * kStage.width + x] = blockColour(x / 2, y / 2);
  return stage;
}

struct Drawn {
  rt::StageFit fit;
  rt::BitmapData screen;
};

Drawn draw(const rt::BitmapData& stage, rt::StageFit::Size area) {
  Drawn d{rt::StageFit::within(kStage, area),
          rt::BitmapData(area.width, area.height, false, 0xFFFFFFFF)};
  rt::StageScaler().draw(stage, d.fit, d.screen);
  return d;
}

// Walks one line of the picture across the game's pixels. Each one must show as a run of its
// own colour, in order, at least `shortest` long, with at most one pixel of mixed colour
// between two runs. Returns how many mixed pixels the line holds.
int expectSharpLine(const std::vector<uint32_t>& line, const std::map<uint32_t, int>& block,
                    int blocks, int shortest) {
  int expected = 0;
  int run = 0;
  int mixed = 0;
  bool lastMixed = false;
  for (uint32_t c : line) {
    const auto it = block.find(c);
    if (it == block.end()) {
      EXPECT_FALSE(lastMixed) << "two mixed pixels side by side before block " << expected;
      lastMixed = true;
      ++mixed;
      continue;
    }
    lastMixed = false;
    if (run > 0 && it->second == expected - 1) {
      ++run;
      continue;
    }
    if (expected > 0) {
      EXPECT_GE(run, shortest) << "block " << expected - 1;
    }
    EXPECT_EQ(it->second, expected) << "a game pixel is missing or out of order";
    expected = it->second + 1;
    run = 1;
  }
  EXPECT_GE(run, shortest);
  EXPECT_EQ(expected, blocks);
  return mixed;
}

void expectSharp(const Drawn& d, int shortest, int mostMixedPerLine) {
  const rt::StageFit& f = d.fit;
  const auto at = [&](int x, int y) { return d.screen.data()[y * f.area().width + x]; };
  for (int y = f.y(); y < f.y() + f.height(); y += 37) {
    const int by = int((y - f.y()) / f.scaleY()) / 2;
    std::map<uint32_t, int> block;
    for (int bx = 0; bx < kStage.width / 2; ++bx) block[blockColour(bx, by)] = bx;
    std::vector<uint32_t> line;
    for (int x = f.x(); x < f.x() + f.width(); ++x) line.push_back(at(x, y));
    // A row that lies across two rows of game pixels mixes them all the way along.
    if (block.count(line[line.size() / 2]) == 0) continue;
    EXPECT_LE(expectSharpLine(line, block, kStage.width / 2, shortest), mostMixedPerLine)
        << "row " << y;
  }
  for (int x = f.x(); x < f.x() + f.width(); x += 41) {
    const int bx = int((x - f.x()) / f.scaleX()) / 2;
    std::map<uint32_t, int> block;
    for (int by = 0; by < kStage.height / 2; ++by) block[blockColour(bx, by)] = by;
    std::vector<uint32_t> line;
    for (int y = f.y(); y < f.y() + f.height(); ++y) line.push_back(at(x, y));
    if (block.count(line[line.size() / 2]) == 0) continue;
    EXPECT_LE(expectSharpLine(line, block, kStage.height / 2, shortest), mostMixedPerLine)
        << "column " << x;
  }
  // The border is black all round.
  for (int y = 0; y < f.area().height; y += 7) {
    if (f.x() > 0) {
      EXPECT_EQ(at(f.x() - 1, y), kBlack);
    }
    if (f.x() + f.width() < f.area().width) {
      EXPECT_EQ(at(f.x() + f.width(), y), kBlack);
    }
  }
}

TEST(StageScaler, AWholeScaleRepeatsEachPixelIntoASquare) {
  rt::BitmapData stage(3, 2, false);
  for (int i = 0; i < 6; ++i) stage.data()[i] = 0xFF102030u + uint32_t(i) * 0x01010101u;
  const rt::StageFit fit = rt::StageFit::within({3, 2}, {7, 4});
  ASSERT_EQ(fit.factor(), 2);
  rt::BitmapData screen(7, 4, false, 0xFFFFFFFF);
  rt::StageScaler().draw(stage, fit, screen);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(screen.data()[y * 7 + x], stage.data()[(y / 2) * 3 + x / 2]);
    EXPECT_EQ(screen.data()[y * 7 + 6], kBlack);
  }
}

TEST(StageScaler, OtherScalesKeepEveryGamePixelSharp) {
  const rt::BitmapData stage = gamePixels();
  struct Case {
    rt::StageFit::Size area;
    int shortest;  // the fewest screen pixels of one colour a game pixel keeps
  };
  // Scales from 1.4 to 2.8 screen pixels per stage pixel: a game pixel spans 2.8 to 5.7.
  for (const Case& c : {Case{{1920, 1080}, 1}, Case{{1366, 768}, 1}, Case{{2560, 1440}, 2},
                        Case{{3840, 2160}, 4}}) {
    SCOPED_TRACE(testing::Message() << c.area.width << "x" << c.area.height);
    expectSharp(draw(stage, c.area), c.shortest, kStage.width / 2);
  }
}

TEST(StageScaler, AtOneAndAHalfEveryGamePixelIsAnEvenSquare) {
  // A 900 × 760 window on a desktop scaled by 150 %: game pixels fall on whole screen pixels.
  const Drawn d = draw(gamePixels(), {1350, 1140});
  for (int y = 0; y < 1140; ++y)
    for (int x = 0; x < 1350; ++x)
      ASSERT_EQ(d.screen.data()[y * 1350 + x], blockColour(x / 3, y / 3)) << x << "," << y;
}

TEST(StageScaler, AFlatColourStaysExactAtAnyScale) {
  const rt::BitmapData stage(kStage.width, kStage.height, false, 0xFF3A7B1Cu);
  for (rt::StageFit::Size area : {rt::StageFit::Size{1366, 768}, rt::StageFit::Size{640, 400}}) {
    const Drawn d = draw(stage, area);
    for (int y = d.fit.y(); y < d.fit.y() + d.fit.height(); ++y)
      for (int x = d.fit.x(); x < d.fit.x() + d.fit.width(); ++x)
        ASSERT_EQ(d.screen.data()[y * area.width + x], 0xFF3A7B1Cu) << x << "," << y;
  }
}

TEST(StageScaler, TinyScreensDrawTheirFewPixels) {
  // Left half white, right half black: every screen pixel is a mix of what it covers.
  rt::BitmapData halves(kStage.width, kStage.height, false, 0xFF000000u);
  for (int y = 0; y < kStage.height; ++y)
    std::fill_n(halves.data() + y * kStage.width, kStage.width / 2, 0xFFFFFFFFu);
  const rt::BitmapData flat(kStage.width, kStage.height, false, 0xFF3A7B1Cu);
  for (rt::StageFit::Size area :
       {rt::StageFit::Size{1, 1}, rt::StageFit::Size{1000, 41}, rt::StageFit::Size{1366, 1},
        rt::StageFit::Size{2, 1000}, rt::StageFit::Size{10, 10}, rt::StageFit::Size{1, 1000},
        rt::StageFit::Size{31, 17}, rt::StageFit::Size{90, 76}}) {
    SCOPED_TRACE(testing::Message() << area.width << "x" << area.height);
    const Drawn d = draw(flat, area);
    for (int y = d.fit.y(); y < d.fit.y() + d.fit.height(); ++y)
      for (int x = d.fit.x(); x < d.fit.x() + d.fit.width(); ++x)
        ASSERT_EQ(d.screen.data()[y * area.width + x], 0xFF3A7B1Cu) << x << "," << y;
    const Drawn h = draw(halves, area);
    if (h.fit.width() == 1 && h.fit.height() > 0) {
      const uint32_t grey = h.screen.getPixel32(h.fit.x(), h.fit.y());
      EXPECT_NEAR(int(grey & 0xFF), 128, 1);
      EXPECT_EQ(grey >> 24, 0xFFu);
    }
  }
}

// Every stage pixel its own colour, so that a screen pixel mixing the wrong neighbour or
// by the wrong share shows.
rt::BitmapData noise() {
  rt::BitmapData stage(kStage.width, kStage.height, false);
  for (int i = 0; i < kStage.width * kStage.height; ++i)
    stage.data()[i] = 0xFF000000u | (uint32_t(i + 7) * 2654435761u >> 8);
  return stage;
}

// The game's own pictures: each of its pixels a 2 × 2 square, the squares of the lower part
// set half a square lower, and a few rows of noise between, so that screen rows mix rows
// that are the same, rows that are not, and both.
rt::BitmapData zoomedNoise() {
  const rt::BitmapData single = noise();
  rt::BitmapData stage(kStage.width, kStage.height, false);
  for (int y = 0; y < kStage.height; ++y) {
    const int from = y < 300 ? y / 2 : y < 306 ? y : (y + 1) / 2;
    for (int x = 0; x < kStage.width; ++x)
      stage.data()[y * kStage.width + x] = single.data()[from * kStage.width + x / 2];
  }
  return stage;
}

uint64_t fingerprint(const rt::BitmapData& picture) {
  uint64_t h = 14695981039346656037ull;
  for (int i = 0; i < picture.width() * picture.height(); ++i)
    h = (h ^ picture.data()[i]) * 1099511628211ull;
  return h;
}

struct PinnedCase {
  rt::StageFit::Size area;
  uint64_t fingerprint;
};

// Fingerprints of pictures known to be right: drawing faster must not move a single bit.
// Both ways where the processor has the wide vectors, and the portable way alone where not.
void expectPinned(const rt::BitmapData& stage, std::initializer_list<PinnedCase> cases) {
  for (const bool wide : {false, true}) {
    rt::allowWideVectors(wide);
    for (const PinnedCase& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << c.area.width << "x" << c.area.height << (wide ? ", wide" : ""));
      EXPECT_EQ(fingerprint(draw(stage, c.area).screen), c.fingerprint);
    }
  }
  rt::allowWideVectors(true);
}

TEST(StageScaler, PicturesKeepEveryPixelTheyHadAtAnyScale) {
  // Scales between 1 and 2, above 2 and 3, below 1, nearly whole, and odd screen sizes.
  expectPinned(noise(), {{{1920, 1080}, 6141814442471384893u},
                         {{1366, 768}, 3631997724615219335u},
                         {{3840, 2160}, 5067837305695050334u},
                         {{2560, 1440}, 11839130709109917972u},
                         {{1279, 1079}, 1097696997455081838u},
                         {{2701, 2281}, 5111981548971281393u},
                         {{1349, 1139}, 17183597641204667801u},
                         {{901, 761}, 1397078880557819757u},
                         {{640, 400}, 6677051465040274119u},
                         {{1000, 41}, 5249610095405780785u},
                         {{31, 17}, 345822371104245485u},
                         {{2, 1000}, 18200017042747184539u}});
}

TEST(StageScaler, RepeatedRowsKeepEveryPixelTheyHadAtAnyScale) {
  expectPinned(zoomedNoise(), {{{1920, 1080}, 12187180632056518428u},
                               {{1366, 768}, 2682034333615204312u},
                               {{3840, 2160}, 1220938358120504278u},
                               {{1279, 1079}, 5209567313247749307u},
                               {{901, 761}, 14835104338244835767u},
                               {{640, 400}, 5510176130792515151u},
                               {{1000, 41}, 14722900997884083400u},
                               {{2, 1000}, 16909308056595606994u}});
}

TEST(StageScaler, APictureShrunkByAWholeNumberDrawsAsTheStageItMakes) {
  const rt::BitmapData all = noise();
  for (const int scale : {2, 4}) {
    rt::BitmapData small(kStage.width / scale, kStage.height / scale, false);
    rt::BitmapData stage(kStage.width, kStage.height, false);
    for (int y = 0; y < stage.height(); ++y)
      for (int x = 0; x < stage.width(); ++x)
        stage.data()[y * stage.width() + x] =
            small.data()[(y / scale) * small.width() + x / scale] =
                all.data()[(y / scale) * kStage.width + x / scale];
    for (const bool wide : {false, true}) {
      rt::allowWideVectors(wide);
      for (const rt::StageFit::Size area : {rt::StageFit::Size{1920, 1080},
                                            {3840, 2160},
                                            {1366, 768},
                                            {1279, 1079},
                                            {900, 760},
                                            {1800, 1520},
                                            {640, 400},
                                            {1000, 41},
                                            {31, 17},
                                            {2, 1000}}) {
        SCOPED_TRACE(testing::Message() << area.width << "x" << area.height << " from 1/" << scale
                                        << (wide ? ", wide" : ""));
        const Drawn expected = draw(stage, area);
        rt::BitmapData screen(area.width, area.height, false, 0xFFFFFFFF);
        rt::StageScaler().draw(small, expected.fit, screen, scale);
        EXPECT_EQ(fingerprint(screen), fingerprint(expected.screen));
      }
    }
  }
  rt::allowWideVectors(true);
}

TEST(StageScaler, AViewDrawsAsAPictureWhereverItsRowsStart) {
  // A window system's buffer: its rows may start at any word, and be any number of words
  // apart. Every view must get the pixels a picture of its own gets.
  const rt::BitmapData stage = noise();
  for (const rt::StageFit::Size area :
       {rt::StageFit::Size{900, 760}, {1800, 1520}, {1803, 1521}, {1366, 768}, {1279, 1079}}) {
    const Drawn expected = draw(stage, area);
    for (const size_t offset : {0, 1, 2, 3})
      for (const size_t extra : {0, 1, 4}) {
        SCOPED_TRACE(testing::Message() << area.width << "x" << area.height << " from word "
                                        << offset << ", rows " << extra << " words apart");
        const size_t stride = size_t(area.width) + extra;
        std::vector<uint32_t> buffer(offset + stride * size_t(area.height), 0xFFFFFFFFu);
        rt::StageScaler().draw(stage, expected.fit,
                               {buffer.data() + offset, area.width, area.height, stride});
        rt::BitmapData screen(area.width, area.height, false);
        for (int y = 0; y < area.height; ++y)
          std::copy_n(buffer.data() + offset + size_t(y) * stride, area.width,
                      screen.data() + size_t(y) * size_t(area.width));
        ASSERT_EQ(fingerprint(screen), fingerprint(expected.screen));
      }
  }
}

TEST(StageScaler, APartOverThePicturesEdgeGetsItsBorderToo) {
  // Parts reaching one pixel past each edge of the picture, and one inside it, drawn over
  // a screen of another colour: each must come out as the whole drawing has it, black
  // border included.
  const rt::BitmapData stage = noise();
  for (const rt::StageFit::Size area : {rt::StageFit::Size{1920, 1080}, {900, 1200}}) {
    const Drawn expected = draw(stage, area);
    const rt::StageFit& fit = expected.fit;
    const int x0 = fit.x(), y0 = fit.y(), x1 = fit.x() + fit.width(), y1 = fit.y() + fit.height();
    for (const rt::PixelArea part : {rt::PixelArea{x0 - 1, y0 + 5, 9, 7},
                                     {x1 - 8, y0 + 5, 9, 7},
                                     {x0 + 5, y0 - 1, 9, 7},
                                     {x0 + 5, y1 - 6, 9, 7},
                                     {x0 + 5, y0 + 5, 9, 7}}) {
      SCOPED_TRACE(testing::Message()
                   << area.width << "x" << area.height << " part at " << part.x << "," << part.y);
      rt::BitmapData screen(area.width, area.height, false, 0xFF00FF00u);
      rt::StageScaler().drawOver(stage, fit, screen, part);
      for (int y = std::max(0, part.y); y < std::min(area.height, part.y + part.height); ++y)
        for (int x = std::max(0, part.x); x < std::min(area.width, part.x + part.width); ++x)
          ASSERT_EQ(screen.getPixel32(x, y), expected.screen.getPixel32(x, y)) << x << "," << y;
    }
  }
}

TEST(StageScaler, PicturesOfTheWrongSizeAreLeftAlone) {
  const rt::BitmapData stage(10, 10, false, 0xFF00FF00u);
  rt::BitmapData screen(30, 30, false, 0xFFFFFFFF);
  rt::StageScaler().draw(stage, rt::StageFit::within(kStage, {30, 30}), screen);
  EXPECT_EQ(screen.getPixel32(15, 15), 0xFFFFFFFFu);
}

}  // namespace
