#include "tests/engine/visuals/VisualsFixture.h"

#include <QDir>
#include <QImage>
#include <fstream>

#include "engine/OrbG.h"
#include "tools/pack/ContentManifest.h"
#include "tools/pack/MovieWriter.h"

namespace {

std::vector<uint32_t> sheet(uint32_t w, uint32_t h) {
  std::vector<uint32_t> pixels;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) pixels.push_back(sheetPixel(x, y));
  return pixels;
}

std::vector<uint32_t> halfAlpha() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      pixels.push_back(rt::BitmapData::premultiply(x < 2 ? 0x80204080u : 0x7F204080u));
  return pixels;
}

std::vector<uint32_t> premultipliedPixels(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) pixels.push_back(rt::BitmapData::premultiply(row[x]));
  }
  return pixels;
}

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

QString goldenPath(const std::string& name) {
  return QString(VARNHOLT_SOURCE_DIR) + "/tests/engine/golden/" + QString::fromStdString(name) +
         ".png";
}

QImage toImage(const rt::BitmapData& b) {
  QImage image(b.width(), b.height(), QImage::Format_ARGB32);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) image.setPixel(x, y, b.getPixel32(x, y));
  return image;
}

}  // namespace

std::vector<uint8_t> VisualsFixture::movie() {
  pack::MovieWriter writer(900, 760, 24, 0x000000);
  writer.setDocumentClass("ProbeGame");
  const auto manifest =
      pack::ContentManifest::read(std::string(VARNHOLT_SOURCE_DIR) + "/assets/content.manifest");
  for (const auto& e : manifest.entries) {
    if (e.kind == "image") {
      const QImage image(QString::fromStdString(e.path));
      writer.addSymbol(writer.addImage(image.width(), image.height(), premultipliedPixels(image)),
                       e.className);
    } else if (e.kind == "font") {
      writer.addSymbol(writer.addBinary(readAll(e.path)), e.className);
    }
  }
  writer.addSymbol(writer.addImage(600, 40, sheet(600, 40)), "Sheet600x40");
  writer.addSymbol(writer.addImage(80, 60, sheet(80, 60)), "Sheet80x60");
  writer.addSymbol(writer.addImage(70, 25, sheet(70, 25)), "Picture70x25");
  writer.addSymbol(writer.addImage(16, 40, sheet(16, 40)), "Sheet16x40");
  writer.addSymbol(writer.addImage(4, 4, halfAlpha()), "HalfAlpha4x4");
  return writer.file();
}

void VisualsFixture::setElapsed(double seconds) {
  OrbG::elapsed = seconds;
}

void expectMatchesGolden(const rt::BitmapData& rendered, const std::string& name) {
  const QImage actual = toImage(rendered);
  if (qEnvironmentVariableIsSet("VARNHOLT_UPDATE_GOLDEN")) {
    QDir().mkpath(QString(VARNHOLT_SOURCE_DIR) + "/tests/engine/golden");
    ASSERT_TRUE(actual.save(goldenPath(name)));
    return;
  }
  const QImage golden = QImage(goldenPath(name)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(golden.isNull()) << "missing " << goldenPath(name).toStdString();
  ASSERT_EQ(golden.size(), actual.size());
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y)
    for (int x = 0; x < golden.width(); ++x) differing += golden.pixel(x, y) != actual.pixel(x, y);
  if (differing > 0) {
    const QString saved = QDir::temp().filePath(QString::fromStdString(name) + ".actual.png");
    actual.save(saved);
    ADD_FAILURE() << differing << " pixels differ from " << name << ".png; rendered image in "
                  << saved.toStdString();
  }
}
