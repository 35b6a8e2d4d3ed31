#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"

namespace rt {

// An embedded sound as stored: the encoded bytes and what the tag says about them.
struct SoundAsset {
  int format = 0;    // 2 = MP3, 3 = PCM little-endian
  int rate = 44100;  // samples a second
  bool sixteenBit = true;
  bool stereo = false;
  uint32_t sampleCount = 0;   // sample frames the sound lasts
  uint16_t seekSamples = 0;   // MP3: decoded frames to skip at the start
  std::vector<uint8_t> data;  // encoded frames, after the SeekSamples prefix
};

// The contents of a movie file: the header values and the media bound to class names.
struct Movie {
  int version = 0;
  uint32_t fileLength = 0;
  int stageWidth = 0;   // pixels
  int stageHeight = 0;  // pixels
  double frameRate = 0;
  int frameCount = 0;
  uint32_t backgroundColor = 0xFFFFFF;
  uint32_t fileAttributes = 0;
  std::string documentClass;

  std::map<uint16_t, std::shared_ptr<const BitmapData>> images;
  std::map<uint16_t, std::shared_ptr<const SoundAsset>> sounds;
  std::map<uint16_t, std::shared_ptr<const std::vector<uint8_t>>> binaries;
  std::map<std::string, uint16_t> symbols;  // class name → character id

  // A fresh copy of the picture bound to the class name, or none.
  std::shared_ptr<BitmapData> image(const std::string& className) const;
  std::shared_ptr<const SoundAsset> sound(const std::string& className) const;
  std::shared_ptr<const std::vector<uint8_t>> binary(const std::string& className) const;
};

}  // namespace rt
