/*
 * Compares a rendered picture with a stored PNG pixel by pixel and records a GoogleTest failure
 * when they differ. The overloads for BitmapData and for a file only turn their input into a
 * QImage and hand it to the QImage overload, which does the work. That one either rewrites the
 * stored file or loads it, counts the differing pixels outside the ignored rectangles and, if
 * there are some, saves two pictures to look at.
 */
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "desktop/QtView.h"

namespace golden {
namespace {

QString goldenPath(const std::string& layer, const std::string& name) {
  return QString(VARNHOLT_SOURCE_DIR) + "/tests/" + QString::fromStdString(layer) + "/golden/" +
         QString::fromStdString(name) + ".png";
}

QString mismatchDirectory(const std::string& layer) {
  return QString(VARNHOLT_BIN_DIR) + "/../golden-mismatch/" + QString::fromStdString(layer);
}

// QRect counts its edge pixels as inside: QRect(802, 19, 90, 68) covers x 802 to 891 and y 19 to
// 86. An empty list ignores nothing.
bool isIgnored(const Ignored& ignored, int x, int y) {
  return std::any_of(ignored.begin(), ignored.end(),
                     [x, y](const QRect& r) { return r.contains(x, y); });
}

// The expected picture dimmed to grey, with every differing pixel in pure red.
QImage diffImage(const QImage& golden, const QImage& actual, const Ignored& ignored) {
  QImage diff(golden.size(), QImage::Format_ARGB32);
  for (int y = 0; y < golden.height(); ++y)
    for (int x = 0; x < golden.width(); ++x) {
      const QRgb g = golden.pixel(x, y);
      // A third of the grey value is at most 85, so the red pixels stand out even over white.
      const int grey = qGray(g) / 3;
      const bool differs = !isIgnored(ignored, x, y) && g != actual.pixel(x, y);
      diff.setPixel(x, y, differs ? qRgb(255, 0, 0) : qRgb(grey, grey, grey));
    }
  return diff;
}

void saveMismatch(const QImage& golden, const QImage& actual, const std::string& layer,
                  const std::string& name, const Ignored& ignored) {
  const QString directory = mismatchDirectory(layer);
  QDir().mkpath(directory);
  const QString base = directory + "/" + QString::fromStdString(name);
  actual.save(base + ".actual.png");
  diffImage(golden, actual, ignored).save(base + ".diff.png");
}

}  // namespace

void expectMatches(const QImage& rendered, const std::string& layer, const std::string& name,
                   const Ignored& ignored) {
  // Both pictures are brought to the same format, because a PNG may load in another one than the
  // renderer used.
  const QImage actual = rendered.convertToFormat(QImage::Format_ARGB32);
  const QString path = goldenPath(layer, name);
  if (qEnvironmentVariableIsSet("VARNHOLT_UPDATE_GOLDEN")) {
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(actual.save(path)) << "cannot write " << path.toStdString();
    return;
  }
  // Converting a null image gives a null image, so a file that cannot be loaded is caught by the
  // next check.
  const QImage golden = QImage(path).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(golden.isNull()) << "missing " << path.toStdString();
  // The loops below use the expected size to index both pictures, so sizes must agree first; a
  // size mismatch therefore ends here without saving pictures.
  ASSERT_EQ(golden.size(), actual.size()) << name;
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y)
    for (int x = 0; x < golden.width(); ++x)
      differing += !isIgnored(ignored, x, y) && golden.pixel(x, y) != actual.pixel(x, y);
  if (differing == 0) return;
  saveMismatch(golden, actual, layer, name, ignored);
  ADD_FAILURE() << differing << " pixels differ from " << path.toStdString()
                << "; rendered and diff images in "
                << QDir::cleanPath(mismatchDirectory(layer)).toStdString();
}

void expectMatches(const rt::BitmapData& rendered, const std::string& layer,
                   const std::string& name, const Ignored& ignored) {
  expectMatches(rt::qtView(rendered), layer, name, ignored);
}

void expectFileMatches(const QString& png, const std::string& layer, const std::string& name,
                       const Ignored& ignored) {
  const QImage rendered(png);
  ASSERT_FALSE(rendered.isNull()) << "cannot read " << png.toStdString();
  expectMatches(rendered, layer, name, ignored);
}

}  // namespace golden
