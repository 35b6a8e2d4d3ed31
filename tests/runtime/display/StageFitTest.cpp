// Where the stage goes on screens of every common size, and how the pointer comes back.

#include "runtime/display/StageFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Size = rt::StageFit::Size;
// Every expected number below is worked out from 900 by 760, and the pointer test also writes both
// figures out, so a new stage size means new tables.
constexpr Size kStage{900, 760};

// x, y, width and height place the picture within area, in that area's own pixels.
struct Placement {
  const char* screen;
  Size area;
  int x, y, width, height;
  int factor;  // 0: not a whole number
};

// The tighter side sets the scale; the other is cut to whole pixels, and by one more where equal
// borders need it. At 1366x768 the height allows 768 / 760 × 900 = 909.47 columns. 909 would leave
// 457 to share, so the width is 908 and each border 229.
TEST(StageFit, FullScreenTakesTheLargestPictureCentredWithEqualBorders) {
  const Placement cases[] = {
      {"1280x720", {1280, 720}, 214, 0, 852, 720, 0},
      {"1366x768", {1366, 768}, 229, 0, 908, 768, 0},
      {"1920x1080", {1920, 1080}, 321, 0, 1278, 1080, 0},
      {"2560x1440", {2560, 1440}, 428, 0, 1704, 1440, 0},
      {"3840x2160", {3840, 2160}, 642, 0, 2556, 2160, 0},
      {"1600x1200", {1600, 1200}, 90, 0, 1420, 1200, 0},
      {"exactly twice", {1800, 1520}, 0, 0, 1800, 1520, 2},
      {"twice, wider", {1920, 1520}, 60, 0, 1800, 1520, 2},
      {"own size", {900, 760}, 0, 0, 900, 760, 1},
      {"own size at 150 %", {1350, 1140}, 0, 0, 1350, 1140, 0},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.screen);
    const rt::StageFit fit = rt::StageFit::within(kStage, c.area);
    EXPECT_EQ(fit.x(), c.x);
    EXPECT_EQ(fit.y(), c.y);
    EXPECT_EQ(fit.width(), c.width);
    EXPECT_EQ(fit.height(), c.height);
    // 1350x1140 fills its area exactly and still has factor 0, because its scale is 1.5.
    EXPECT_EQ(fit.factor(), c.factor);
    // Borders on either side differ by at most the one pixel a whole scale may leave.
    const int right = c.area.width - fit.x() - fit.width();
    const int bottom = c.area.height - fit.y() - fit.height();
    // fit.x() is the left border. A scale that is not whole can give up a pixel of picture to even
    // out the borders; a whole scale cannot without ceasing to be whole.
    EXPECT_LE(std::abs(right - fit.x()), fit.whole() ? 1 : 0);
    EXPECT_LE(std::abs(bottom - fit.y()), fit.whole() ? 1 : 0);
    // The picture keeps the stage's shape to within the pixel or two lost to whole pixels.
    EXPECT_NEAR(double(fit.width()) / kStage.width * kStage.height, fit.height(), 2.5);
  }
}

// Two steps with different units: windowSize picks client in logical pixels, then within places
// the picture in the screen pixels that client covers. picture.area is the size expected between
// the two.
struct WindowCase {
  const char* screen;
  Size screenPixels;
  double ratio;       // desktop scaling
  int panel;          // rows taken by a panel
  Size client;        // the fixed window, in the desktop's logical pixels
  Placement picture;  // in screen pixels, within the window
};

// With room to spare the client stays at the stage's own size, even on 2560x1440. On 1280x720 only
// 690 rows remain, and 690 / 760 × 900 = 817.1 gives a client of 817x690.
TEST(StageFit, AWindowThatDoesNotFitShrinksToTheLargestThatDoes) {
  constexpr int kTitleBar = 30;
  const WindowCase cases[] = {
      {"1280x720", {1280, 720}, 1, 0, {817, 690}, {"", {817, 690}, 0, 1, 817, 688, 0}},
      {"1366x768", {1366, 768}, 1, 0, {873, 738}, {"", {873, 738}, 0, 1, 873, 736, 0}},
      {"1366x768 panel", {1366, 768}, 1, 32, {836, 706}, {"", {836, 706}, 0, 1, 836, 704, 0}},
      {"1920x1080", {1920, 1080}, 1, 32, {900, 760}, {"", {900, 760}, 0, 0, 900, 760, 1}},
      {"1920x1080 at 150 %",
       {1920, 1080},
       1.5,
       32,
       {779, 658},
       {"", {1169, 987}, 1, 0, 1167, 987, 0}},
      {"2560x1440", {2560, 1440}, 1, 32, {900, 760}, {"", {900, 760}, 0, 0, 900, 760, 1}},
      {"2880x1620 at 150 %",
       {2880, 1620},
       1.5,
       0,
       {900, 760},
       {"", {1350, 1140}, 0, 0, 1350, 1140, 0}},
      {"3840x2160 at 200 %",
       {3840, 2160},
       2,
       0,
       {900, 760},
       {"", {1800, 1520}, 0, 0, 1800, 1520, 2}},
      {"1600x1200", {1600, 1200}, 1, 32, {900, 760}, {"", {900, 760}, 0, 0, 900, 760, 1}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.screen);
    // The ratio divides the screen first; panel and title bar are already logical and come off
    // afterwards. 1920x1080 at 1.5 leaves 1280 by 720 - 32 - 30 = 658.
    const Size available{int(c.screenPixels.width / c.ratio),
                         int(c.screenPixels.height / c.ratio) - c.panel - kTitleBar};
    const Size client = rt::StageFit::windowSize(kStage, available);
    EXPECT_EQ(client, c.client);
    // Rounding back to screen pixels can bend the shape a little: 779 × 1.5 = 1168.5 becomes 1169.
    // So the picture is fitted again, and here takes 1167 columns with a border of one on either
    // side.
    const Size device{int(std::lround(client.width * c.ratio)),
                      int(std::lround(client.height * c.ratio))};
    EXPECT_EQ(device, c.picture.area);
    const rt::StageFit fit = rt::StageFit::within(kStage, device);
    EXPECT_EQ(fit.x(), c.picture.x);
    EXPECT_EQ(fit.y(), c.picture.y);
    EXPECT_EQ(fit.width(), c.picture.width);
    EXPECT_EQ(fit.height(), c.picture.height);
    EXPECT_EQ(fit.factor(), c.picture.factor);
  }
}

// With no columns the picture has no width, so even (0, 0) lies outside it. windowSize answers a
// negative width with 1x1, which keeps both sides above zero.
TEST(StageFit, NothingToPlaceOnAnEmptyArea) {
  const rt::StageFit fit = rt::StageFit::within(kStage, {0, 500});
  EXPECT_EQ(fit.width(), 0);
  EXPECT_FALSE(fit.toStage(0, 0).has_value());
  EXPECT_EQ(rt::StageFit::windowSize(kStage, {-10, 700}), (Size{1, 1}));
}

// The left and top edges belong to the picture, the right and bottom ones do not. At twice the
// size, 1859.5 gives (1859.5 - 60) / 2 = 899.75, but 1860 is outside.
TEST(StageFit, ThePointerMapsThroughThePictureAndNotTheBorders) {
  const rt::StageFit full = rt::StageFit::within(kStage, {1920, 1080});   // 1278 wide from 321
  const rt::StageFit twice = rt::StageFit::within(kStage, {1920, 1520});  // 1800 wide from 60
  struct Case {
    const rt::StageFit* fit;
    double x, y;
    bool inside;
    // Compared only where inside is true; the zeros in the other rows are fillers.
    double stageX, stageY;
  };
  // The scale across is 1.42, but down it is 1080 / 760 = 1.42105, because the width was cut to
  // 1278. Each axis therefore needs its own.
  const double sx = 1278.0 / 900;
  const Case cases[] = {
      {&full, 321, 0, true, 0, 0},        // top-left corner
      {&full, 320.99, 500, false, 0, 0},  // left border
      {&full, 1598.99, 1079.99, true, 1277.99 / sx, 1079.99 / (1080.0 / 760)},
      {&full, 1599, 500, false, 0, 0},                                        // right border
      {&full, 700, 1080, false, 0, 0},                                        // below the screen
      {&full, 321 + 405 * 2 * sx, 365 * 2 * (1080.0 / 760), true, 810, 730},  // "BEGIN"
      {&twice, 60, 0, true, 0, 0},
      {&twice, 61.9, 1.9, true, 0.95, 0.95},  // still stage pixel 0
      {&twice, 62, 2, true, 1, 1},
      {&twice, 59.5, 700, false, 0, 0},
      {&twice, 1859.5, 1519.5, true, 899.75, 759.75},
      {&twice, 1860, 700, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const auto p = c.fit->toStage(c.x, c.y);
    ASSERT_EQ(p.has_value(), c.inside);
    // A point outside has no value, and reading p would be undefined behaviour.
    if (!p) continue;
    EXPECT_NEAR(p->x, c.stageX, 1e-9);
    EXPECT_NEAR(p->y, c.stageY, 1e-9);
    // Strictly below, so that dropping the fraction still gives a column of the stage: 899.75
    // gives 899.
    EXPECT_LT(p->x, 900);
    EXPECT_LT(p->y, 760);
  }
}

}  // namespace
