/*
 * Builds a SWF movie in memory from pictures, sounds and raw data. The constructor puts the
 * attributes and background colour first in tags_; addImage, addSound and addBinary then each take
 * the next id and append one tag, so tags stand in call order. Names from addSymbol wait apart
 * until body() writes them as one table behind those tags. body() and file() leave the writer
 * unchanged, so either can be called again after more has been added.
 */
#include "tools/pack/MovieWriter.h"

#include <zlib.h>

#include <cmath>
#include <stdexcept>

namespace pack {
namespace {

// Low byte first, whatever the host's byte order; higher bits of v are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The frame RECT: 5-bit field size, then four signed fields, most significant bit first.
void putRect(std::vector<uint8_t>& out, int32_t xmax, int32_t ymax) {
  // The fields are signed, so 16 bits hold at most 32767 twentieths of a pixel, a side of 1638
  // pixels. A width of 900 gives 18000.
  const int nbits = 16;
  uint64_t acc = 0;
  int used = 0;
  auto push = [&](uint32_t value, int n) {
    for (int i = n - 1; i >= 0; --i) {
      acc = (acc << 1) | ((value >> i) & 1u);
      if (++used == 8) {
        out.push_back(uint8_t(acc));
        acc = 0;
        used = 0;
      }
    }
  };
  push(nbits, 5);
  push(0, nbits);
  push(uint32_t(xmax), nbits);
  push(0, nbits);
  push(uint32_t(ymax), nbits);
  // 5 + 4 × 16 = 69 bits fill eight bytes and leave five bits, which are moved to the top of a
  // ninth.
  if (used > 0) out.push_back(uint8_t(acc << (8 - used)));
}

}  // namespace

void appendTag(std::vector<uint8_t>& out, uint16_t code, const std::vector<uint8_t>& body) {
  // The low six bits hold the length, and 63 there announces a 32-bit length instead, so the short
  // form ends at 62. Code 9 with 3 bytes gives 0x0243, written 43 02.
  if (body.size() < 0x3F) {
    put16(out, uint32_t(code << 6) | uint32_t(body.size()));
  } else {
    put16(out, uint32_t(code << 6) | 0x3F);
    put32(out, uint32_t(body.size()));
  }
  out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data) {
  // compress2 needs room for the worst case and puts the real length in size, to which the buffer
  // is then cut.
  uLongf size = compressBound(uLong(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), uLong(data.size()), 9) != Z_OK)
    throw std::runtime_error("compression failed");
  out.resize(size);
  return out;
}

MovieWriter::MovieWriter(int stageWidth, int stageHeight, double frameRate,
                         uint32_t backgroundColor)
    : width_(stageWidth),
      height_(stageHeight),
      frameRate_(frameRate),
      background_(backgroundColor) {
  std::vector<uint8_t> attrs;
  put32(attrs, 0x08);  // the content is native code, not a timeline
  appendTag(tags_, 69, attrs);
  appendTag(tags_, 9,
            {uint8_t(background_ >> 16), uint8_t(background_ >> 8), uint8_t(background_)});
}

uint16_t MovieWriter::addImage(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> raw;
  raw.reserve(pixels.size() * 4);
  // Pixels go out as A, R, G, B bytes, unlike the little-endian numbers around them.
  for (uint32_t p : pixels) {
    raw.push_back(uint8_t(p >> 24));
    raw.push_back(uint8_t(p >> 16));
    raw.push_back(uint8_t(p >> 8));
    raw.push_back(uint8_t(p));
  }
  const uint16_t id = nextId_++;
  std::vector<uint8_t> body;
  put16(body, id);
  body.push_back(5);
  put16(body, uint32_t(width));
  put16(body, uint32_t(height));
  const auto packed = zlibCompress(raw);
  body.insert(body.end(), packed.begin(), packed.end());
  appendTag(tags_, 36, body);
  return id;
}

uint16_t MovieWriter::addSound(int format, int rate, bool stereo, uint32_t sampleCount,
                               uint16_t seekSamples, const std::vector<uint8_t>& data) {
  // A rate not listed below, 44100 among them, keeps code 3.
  int rateCode = 3;
  if (rate == 5512) rateCode = 0;
  if (rate == 11025) rateCode = 1;
  if (rate == 22050) rateCode = 2;
  const uint16_t id = nextId_++;
  std::vector<uint8_t> body;
  put16(body, id);
  // Format, rate, 16-bit flag and stereo flag share one byte: MP3 at 44100 in stereo is 32 + 12 +
  // 2 + 1 = 0x2F.
  body.push_back(uint8_t((format << 4) | (rateCode << 2) | (1 << 1) | (stereo ? 1 : 0)));
  put32(body, sampleCount);
  if (format == 2) put16(body, seekSamples);
  body.insert(body.end(), data.begin(), data.end());
  appendTag(tags_, 14, body);
  return id;
}

uint16_t MovieWriter::addBinary(const std::vector<uint8_t>& data) {
  const uint16_t id = nextId_++;
  std::vector<uint8_t> body;
  put16(body, id);
  put32(body, 0);
  body.insert(body.end(), data.begin(), data.end());
  appendTag(tags_, 87, body);
  return id;
}

void MovieWriter::addSymbol(uint16_t id, const std::string& className) {
  symbols_.emplace_back(id, className);
}

std::vector<uint8_t> MovieWriter::body() const {
  std::vector<uint8_t> out;
  putRect(out, width_ * 20, height_ * 20);
  // The rate is 8.8 fixed point: 24 becomes 6144, or 0x1800.
  put16(out, uint32_t(std::lround(frameRate_ * 256)));
  put16(out, 1);
  out.insert(out.end(), tags_.begin(), tags_.end());
  std::vector<uint8_t> table;
  // Id 0 ties a class to the movie itself, which is why nextId_ starts at 1. The copy keeps that
  // entry out of symbols_.
  auto all = symbols_;
  if (!documentClass_.empty()) all.emplace_back(0, documentClass_);
  put16(table, uint32_t(all.size()));
  for (const auto& [id, name] : all) {
    put16(table, id);
    table.insert(table.end(), name.begin(), name.end());
    table.push_back(0);
  }
  appendTag(out, 76, table);
  appendTag(out, 1, {});
  appendTag(out, 0, {});
  return out;
}

std::vector<uint8_t> MovieWriter::file(bool compressed) const {
  const auto b = body();
  std::vector<uint8_t> out = {uint8_t(compressed ? 'C' : 'F'), 'W', 'S', 14};
  // The length counts the uncompressed body plus this 8-byte header, even when the body is stored
  // compressed.
  put32(out, uint32_t(b.size() + 8));
  if (compressed) {
    const auto z = zlibCompress(b);
    out.insert(out.end(), z.begin(), z.end());
  } else {
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

}  // namespace pack
