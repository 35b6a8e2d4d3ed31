#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pack {

// Writes a compressed movie file: header, frame size, rate and count, then the tags given,
// a symbol table, a frame and the end tag.
class MovieWriter {
 public:
  MovieWriter(int stageWidth, int stageHeight, double frameRate, uint32_t backgroundColor);

  // A picture of premultiplied ARGB pixels (0xAARRGGBB, row after row); returns its id.
  uint16_t addImage(int width, int height, const std::vector<uint32_t>& premultiplied);
  // A sound tag: format 2 (MP3, data after the SeekSamples prefix) or 3 (PCM).
  uint16_t addSound(int format, int rate, bool stereo, uint32_t sampleCount, uint16_t seekSamples,
                    const std::vector<uint8_t>& data);
  uint16_t addBinary(const std::vector<uint8_t>& data);
  void addSymbol(uint16_t id, const std::string& className);
  void setDocumentClass(const std::string& className) { documentClass_ = className; }

  // The uncompressed body (everything after the 8-byte header).
  std::vector<uint8_t> body() const;
  // The whole file, compressed ("CWS") or not ("FWS").
  std::vector<uint8_t> file(bool compressed = true) const;

 private:
  int width_, height_;
  double frameRate_;
  uint32_t background_;
  uint16_t nextId_ = 1;
  std::vector<uint8_t> tags_;
  std::vector<std::pair<uint16_t, std::string>> symbols_;
  std::string documentClass_;
};

// Appends a tag with its short or long header.
void appendTag(std::vector<uint8_t>& out, uint16_t code, const std::vector<uint8_t>& body);
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data);

}  // namespace pack
