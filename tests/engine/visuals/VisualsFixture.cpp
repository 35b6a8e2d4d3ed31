/*
 * Builds in memory the movie that the visual tests run on. Pictures and fonts listed in the
 * content manifest go in first, then generated sheets whose pixels can be predicted. The writer
 * returns an id for each piece of content, and that id is bound to the class name under which a
 * test loads it. Pixels that may be transparent are premultiplied before they are handed over.
 */
#include "tests/engine/visuals/VisualsFixture.h"

#include <QImage>
#include <fstream>

#include "engine/OrbG.h"
#include "tools/pack/ContentManifest.h"
#include "tools/pack/MovieWriter.h"

namespace {

// Row by row from the top, so pixel (x, y) is at index y * w + x; (3, 2), for instance, holds
// 0xFF003002. All pixels are opaque, so premultiplying would not change them.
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
  // The conversion guarantees 32-bit pixels with straight alpha, which the cast below and
  // premultiply() rely on, whatever format the picture was stored in.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) pixels.push_back(rt::BitmapData::premultiply(row[x]));
  }
  return pixels;
}

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::vector<uint8_t> VisualsFixture::movie() {
  pack::MovieWriter writer(900, 760, 24, 0x000000);
  writer.setDocumentClass("ProbeGame");
  const auto manifest =
      pack::ContentManifest::read(std::string(VARNHOLT_SOURCE_DIR) + "/assets/content.manifest");
  // Entries of any kind other than image or font are passed over.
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

// Only assigns the global step length; no update is run here.
void VisualsFixture::setElapsed(double seconds) {
  OrbG::elapsed = seconds;
}
