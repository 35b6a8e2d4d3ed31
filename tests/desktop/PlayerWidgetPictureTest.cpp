// The picture the player's widget shows: the stage fitted to the widget, in the window and
// in a grab of the widget alike.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <random>

#include "desktop/PlayerWidget.h"
#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/StageFit.h"
#include "runtime/display/StageScaler.h"
#include "runtime/player/Player.h"

namespace rt {
namespace {

// The pixels of `picture` at (x, y) on, against the expected screen picture; the first
// difference, or an empty string.
std::string firstDifference(const QImage& picture, int x, int y, const BitmapData& expected) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < expected.height(); ++row)
    for (int column = 0; column < expected.width(); ++column) {
      const uint32_t want = expected.getPixel32(column, row) & 0xFFFFFFu;
      const uint32_t got = rgb.pixel(x + column, y + row) & 0xFFFFFFu;
      if (got != want)
        return "at (" + std::to_string(column) + ", " + std::to_string(row) +
               "): " + std::to_string(got) + " instead of " + std::to_string(want);
    }
  return "";
}

TEST(PlayerWidgetPicture, TheWindowAndAGrabShowTheStageAsTheScalerFitsIt) {
  // A player at an offset inside its window, at sizes that scale the stage by a fraction
  // (mixed rows and columns) and by a whole number with borders.
  for (const QSize size : {QSize(640, 470), QSize(1000, 800)}) {
    QWidget window;
    window.resize(size + QSize(50, 40));
    auto* widget = new PlayerWidget(&window);
    widget->setGeometry(30, 20, size.width(), size.height());
    widget->loadMovie(0, "/no/such/movie");
    Stage& stage = widget->player().stage();
    std::mt19937 rng(3);
    auto noise =
        std::make_shared<BitmapData>(stage.stageWidth() / 2, stage.stageHeight() / 2, false, 0);
    for (int i = 0; i < noise->width() * noise->height(); ++i)
      noise->data()[i] = 0xFF000000u | (rng() & 0xFFFFFFu);
    auto shown = Bitmap::create(noise);
    shown->x = 40;
    shown->y = 30;
    stage.addChild(shown);
    window.show();
    window.repaint();
    QApplication::processEvents();
    window.repaint();

    BitmapData frame(stage.stageWidth(), stage.stageHeight(), false);
    widget->player().render(frame);
    const qreal ratio = widget->devicePixelRatioF();
    const StageFit fit = StageFit::within({frame.width(), frame.height()},
                                          {int(size.width() * ratio), int(size.height() * ratio)});
    BitmapData expected(fit.area().width, fit.area().height, false);
    StageScaler().draw(frame, fit, expected);

    auto* shownImage = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(shownImage, nullptr);
    EXPECT_EQ(firstDifference(*shownImage, int(30 * ratio), int(20 * ratio), expected), "")
        << "the window, " << size.width() << " × " << size.height();
    EXPECT_EQ(firstDifference(widget->grab().toImage(), 0, 0, expected), "")
        << "a grab, " << size.width() << " × " << size.height();
  }
}

}  // namespace
}  // namespace rt
