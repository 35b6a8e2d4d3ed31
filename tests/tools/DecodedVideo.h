#pragma once

// A video file read back through FFmpeg's demuxers and decoders, as a player would see it:
// the streams' codecs and sizes, how many pictures there are and when the last is shown, one
// picture in RGB, and when the sound is first heard.

#include <QImage>
#include <string>

struct DecodedVideo {
  std::string error;  // empty when the file was read to its end
  std::string videoCodec;
  std::string pixelFormat;
  int width = 0;
  int height = 0;
  int frameRateNum = 0;
  int frameRateDen = 0;
  int pictures = 0;
  double firstPicture = -1;  // seconds: when the first picture is shown
  double lastPicture = 0;    // and the last
  QImage picture;            // the one asked for, in RGB
  std::string audioCodec;
  int audioRate = 0;
  double firstSound = -1;  // seconds: the first sample louder than the threshold
  double soundEnd = 0;

  // keep: the index of the picture to keep; loud: the threshold, full scale 1.
  static DecodedVideo read(const std::string& path, int keep, float loud = 0.01f);
};
