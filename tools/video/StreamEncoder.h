#pragma once

struct AVCodec;
struct AVCodecContext;
struct AVDictionary;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace video {

class ContainerFile;

// One encoder feeding one stream of a container file: what is sent comes out as packets
// written to the file in the stream's time base. Throws VideoError.
class StreamEncoder {
 public:
  // Finds the encoder by name; set up context() before open().
  StreamEncoder(ContainerFile& file, const char* codecName);
  ~StreamEncoder();
  StreamEncoder(const StreamEncoder&) = delete;
  StreamEncoder& operator=(const StreamEncoder&) = delete;

  AVCodecContext* context() const { return context_; }
  // Opens the encoder with its private options (consumed) and gives the stream its
  // parameters.
  void open(AVDictionary** options);
  // A frame with its time stamp in the encoder's time base; none drains the encoder.
  void send(const AVFrame* frame);

 private:
  void drain();

  ContainerFile& file_;
  const AVCodec* codec_ = nullptr;
  AVCodecContext* context_ = nullptr;
  AVStream* stream_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace video
