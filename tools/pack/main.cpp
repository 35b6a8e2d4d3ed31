// pack-content: builds the content file from the manifest of the game's media.
//
//   pack-content MANIFEST OUT.swf

#include <QImage>
#include <fstream>
#include <iostream>

#include "runtime/bitmap/BitmapData.h"
#include "tools/pack/ContentManifest.h"
#include "tools/pack/MovieWriter.h"
#include "tools/pack/Mp3Info.h"

namespace {

// The stage size is in pixels; MovieWriter turns it into twentieths.
constexpr int kStageWidth = 900;
constexpr int kStageHeight = 760;
constexpr double kFrameRate = 24;
constexpr uint32_t kBackground = 0xFFFFFF;

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint16_t addImage(pack::MovieWriter& movie, const std::string& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path)))
    throw std::runtime_error("cannot read the picture " + path);
  // Whatever the picture's own format, this gives 32-bit pixels 0xAARRGGBB with colour not yet
  // multiplied by alpha, so the premultiply below is applied exactly once.
  image = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> pixels;
  pixels.reserve(size_t(image.width()) * size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) pixels.push_back(rt::BitmapData::premultiply(row[x]));
  }
  return movie.addImage(image.width(), image.height(), pixels);
}

// The MP3 bytes go in as they were read, without re-encoding; the sample count and the frames to
// skip come from decoding them once in Mp3Info.
uint16_t addSound(pack::MovieWriter& movie, const std::string& path) {
  const pack::Mp3Info mp3 = pack::Mp3Info::read(path);
  return movie.addSound(2, mp3.rate, mp3.stereo, mp3.sampleCount, mp3.seekSamples, mp3.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, a failure while packing with 1.
  if (argc != 3) {
    std::cerr << "usage: pack-content MANIFEST OUT.swf\n";
    return 2;
  }
  try {
    const auto manifest = pack::ContentManifest::read(argv[1]);
    pack::MovieWriter movie(kStageWidth, kStageHeight, kFrameRate, kBackground);
    for (const auto& e : manifest.entries) {
      // ContentManifest::read has refused other kinds, so exactly one of the three branches
      // replaces this 0. That matters because id 0 in the symbol table means the document class.
      uint16_t id = 0;
      if (e.kind == "image") id = addImage(movie, e.path);
      if (e.kind == "sound") id = addSound(movie, e.path);
      if (e.kind == "font") id = movie.addBinary(readAll(e.path));
      movie.addSymbol(id, e.className);
    }
    movie.setDocumentClass(manifest.documentClass);
    // The movie is complete in memory before the output is opened and truncated, so a bad manifest
    // or an unreadable picture leaves an earlier output file as it was.
    const auto bytes = movie.file(true);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "pack-content: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
