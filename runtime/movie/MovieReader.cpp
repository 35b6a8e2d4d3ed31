#include "runtime/movie/MovieReader.h"

#include <zlib.h>

#include <algorithm>

#include "runtime/movie/ByteReader.h"
#include "runtime/movie/RegularFile.h"

namespace rt {
namespace {

enum TagCode : uint16_t {
  kEnd = 0,
  kShowFrame = 1,
  kSetBackgroundColor = 9,
  kDefineSound = 14,
  kDefineBitsLossless2 = 36,
  kFileAttributes = 69,
  kSymbolClass = 76,
  kDefineBinaryData = 87,
};

// One zlib stream being inflated into output given piece by piece.
class Inflater {
 public:
  Inflater(const uint8_t* data, size_t size, const std::string& what) {
    if (inflateInit(&zs_) != Z_OK) throw MovieError(what + ": cannot start the decompressor");
    zs_.next_in = const_cast<Bytef*>(data);
    zs_.avail_in = uInt(size);
  }
  ~Inflater() { inflateEnd(&zs_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Inflates into out[0, n) as far as the stream goes; returns how much it wrote.
  size_t fill(uint8_t* out, size_t n) {
    zs_.next_out = out;
    zs_.avail_out = uInt(n);
    rc_ = inflate(&zs_, Z_NO_FLUSH);
    return n - zs_.avail_out;
  }
  bool ended() const { return rc_ == Z_STREAM_END; }
  bool corrupt() const { return rc_ == Z_DATA_ERROR || rc_ == Z_NEED_DICT || rc_ == Z_MEM_ERROR; }

 private:
  z_stream zs_{};
  int rc_ = Z_OK;
};

// zlib expands a byte to at most 1032: a longer promise is a cut stream, refused before its
// memory is taken.
void checkPromise(size_t size, size_t expected, const std::string& what) {
  if (expected > size * 1032 + 64)
    throw MovieError(what + " is truncated (compressed data ends early)");
}

// After `produced` bytes of the `expected`: the stream must end there, neither before nor
// after.
void checkEnd(Inflater& z, size_t produced, size_t expected, const std::string& what) {
  if (produced == expected && !z.ended() && !z.corrupt()) {
    uint8_t probe;
    if (z.fill(&probe, 1) != 0) throw MovieError(what + " is longer than declared");
  }
  if (z.corrupt()) throw MovieError(what + " is corrupt (bad compressed data)");
  if (!z.ended() || produced != expected)
    throw MovieError(what + " is truncated (compressed data ends early)");
}

// Inflates exactly `expected` bytes into memory the caller has sized for them.
void inflateInto(const uint8_t* data, size_t size, uint8_t* out, size_t expected,
                 const std::string& what) {
  checkPromise(size, expected, what);
  Inflater z(data, size, what);
  size_t produced = 0;
  do {
    const size_t n = z.fill(out + produced, expected - produced);
    produced += n;
    if (n == 0) break;
  } while (produced < expected && !z.ended() && !z.corrupt());
  checkEnd(z, produced, expected, what);
}

// Inflates exactly `expected` bytes. The buffer grows with what actually comes out, so a
// stream that declares far more than it holds takes no more memory than it gives.
std::vector<uint8_t> inflateExactly(const uint8_t* data, size_t size, size_t expected,
                                    const std::string& what) {
  checkPromise(size, expected, what);
  Inflater z(data, size, what);
  std::vector<uint8_t> out(std::min(expected, std::max(size * 4, size_t(1) << 16)));
  size_t produced = 0;
  for (;;) {
    produced += z.fill(out.data() + produced, out.size() - produced);
    if (z.ended() || z.corrupt() || produced < out.size() || out.size() == expected) break;
    out.resize(std::min(expected, out.size() * 2));
  }
  checkEnd(z, produced, expected, what);
  return out;
}

// What the decoded pictures and sounds of one movie may take together, charged before
// each is allocated.
class Budget {
 public:
  void charge(uint64_t bytes, const std::string& what) {
    if (bytes > left_)
      throw MovieError(what + " would take the decoded pictures and sounds past " +
                       std::to_string(MovieReader::kMaxDecodedBytes >> 20) + " MiB");
    left_ -= bytes;
  }

 private:
  uint64_t left_ = MovieReader::kMaxDecodedBytes;
};

bool usableSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= MovieReader::kMaxSide &&
         height <= MovieReader::kMaxSide && width * height <= MovieReader::kMaxPixels;
}

void readImage(ByteReader& tag, Movie& movie, Budget& budget) {
  const uint16_t id = tag.u16();
  const std::string what = "image " + std::to_string(id);
  const uint8_t format = tag.u8();
  const int width = tag.u16();
  const int height = tag.u16();
  if (format != 5) throw MovieError(what + " has an unsupported format");
  if (!usableSize(width, height))
    throw MovieError(what + " has an unusable size (" + std::to_string(width) + " x " +
                     std::to_string(height) + ")");
  const size_t count = size_t(width) * size_t(height);
  const size_t packed = tag.remaining();
  budget.charge(count * 4, what);
  auto bitmap = std::make_shared<BitmapData>(width, height, true, 0);
  uint32_t* out = bitmap->data();
  // The stored A, R, G, B bytes land in the pixels' own memory and are turned into
  // pixels in place, so a picture never takes twice its size while it is read.
  auto* bytes = reinterpret_cast<uint8_t*>(out);
  inflateInto(tag.take(packed), packed, bytes, count * 4, what);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = bytes + i * 4;
    uint32_t a = p[0], r = p[1], g = p[2], b = p[3];
    // Premultiplied channels can never exceed alpha; clamp what a bad file claims.
    r = std::min(r, a);
    g = std::min(g, a);
    b = std::min(b, a);
    out[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  movie.images[id] = bitmap;
}

// The most sample frames a sound's data can hold. No MP3 frame carries more than 48 frames
// a byte; linear samples hold what their size says. Either may be short by one MP3 frame's
// worth, which plays as silence.
uint64_t maxSampleFrames(const SoundAsset& s) {
  constexpr uint64_t kSlack = 1152;
  if (s.format == 2) return 48 * uint64_t(s.data.size()) + kSlack;
  const uint64_t frameBytes = uint64_t(s.sixteenBit ? 2 : 1) * (s.stereo ? 2 : 1);
  return s.data.size() / frameBytes + kSlack;
}

void readSound(ByteReader& tag, Movie& movie, Budget& budget) {
  auto s = std::make_shared<SoundAsset>();
  const uint16_t id = tag.u16();
  const uint8_t flags = tag.u8();
  s->format = flags >> 4;
  static constexpr int kRates[] = {5512, 11025, 22050, 44100};
  s->rate = kRates[(flags >> 2) & 3];
  s->sixteenBit = (flags & 2) != 0;
  s->stereo = (flags & 1) != 0;
  s->sampleCount = tag.u32();
  if (s->format == 2) s->seekSamples = tag.u16();
  if (s->format != 2 && s->format != 3)
    throw MovieError("sound " + std::to_string(id) + " has an unsupported format");
  s->data = tag.bytes(tag.remaining());
  if (s->sampleCount > maxSampleFrames(*s))
    throw MovieError("sound " + std::to_string(id) + " declares more samples than its data holds");
  // Decoded, an MP3 stream may be stereo whatever the tag says: count two channels.
  budget.charge((uint64_t(s->sampleCount) + s->seekSamples) * 4, "sound " + std::to_string(id));
  movie.sounds[id] = s;
}

void readBinary(ByteReader& tag, Movie& movie) {
  const uint16_t id = tag.u16();
  tag.u32();  // reserved
  movie.binaries[id] = std::make_shared<std::vector<uint8_t>>(tag.bytes(tag.remaining()));
}

void readSymbols(ByteReader& tag, Movie& movie) {
  const int count = tag.u16();
  for (int i = 0; i < count; ++i) {
    const uint16_t id = tag.u16();
    std::string name = tag.cstring();
    if (id == 0) {
      movie.documentClass = name;
      continue;
    }
    if (!movie.images.count(id) && !movie.sounds.count(id) && !movie.binaries.count(id))
      throw MovieError("symbol \"" + name + "\" names character " + std::to_string(id) +
                       ", which the file does not define");
    movie.symbols[name] = id;
  }
}

void readTags(ByteReader& body, Movie& movie) {
  Budget budget;
  while (true) {
    if (body.remaining() == 0) throw MovieError("the movie ends without an end tag");
    const uint16_t header = body.u16();
    const uint16_t code = header >> 6;
    size_t length = header & 0x3F;
    if (length == 0x3F) length = body.u32();
    const std::string what = "tag " + std::to_string(code);
    if (length > body.remaining()) throw MovieError(what + " runs past the end of the file");
    ByteReader tag(body.take(length), length, what);
    switch (code) {
      case kEnd:
        return;
      case kFileAttributes:
        movie.fileAttributes = tag.u32();
        break;
      case kSetBackgroundColor: {
        const uint32_t r = tag.u8(), g = tag.u8(), b = tag.u8();
        movie.backgroundColor = (r << 16) | (g << 8) | b;
        break;
      }
      case kDefineBitsLossless2:
        readImage(tag, movie, budget);
        break;
      case kDefineSound:
        readSound(tag, movie, budget);
        break;
      case kDefineBinaryData:
        readBinary(tag, movie);
        break;
      case kSymbolClass:
        readSymbols(tag, movie);
        break;
      default:
        break;  // ShowFrame and tags this player has no use for
    }
  }
}

}  // namespace

Movie MovieReader::read(const std::vector<uint8_t>& file) {
  if (file.size() < 8) throw MovieError("not a movie file: too short");
  const bool compressed = file[0] == 'C';
  if ((file[0] != 'C' && file[0] != 'F') || file[1] != 'W' || file[2] != 'S')
    throw MovieError("not a movie file: wrong signature");
  Movie movie;
  movie.version = file[3];
  ByteReader head(file.data() + 4, 4, "header");
  movie.fileLength = head.u32();
  if (movie.fileLength < 8 || movie.fileLength > kMaxFileLength)
    throw MovieError("the declared file length " + std::to_string(movie.fileLength) +
                     " is not plausible");
  const size_t bodyLength = movie.fileLength - 8;
  std::vector<uint8_t> body;
  if (compressed) {
    body = inflateExactly(file.data() + 8, file.size() - 8, bodyLength, "the movie");
  } else {
    if (file.size() != movie.fileLength)
      throw MovieError("the file length does not match the declared length");
    body.assign(file.begin() + 8, file.end());
  }
  ByteReader r(body.data(), body.size(), "the movie header");
  const int nbits = int(r.bits(5));
  const int32_t xmin = r.signedBits(nbits), xmax = r.signedBits(nbits);
  const int32_t ymin = r.signedBits(nbits), ymax = r.signedBits(nbits);
  r.alignToByte();
  movie.stageWidth = (xmax - xmin) / 20;
  movie.stageHeight = (ymax - ymin) / 20;
  if (!usableSize(movie.stageWidth, movie.stageHeight))
    throw MovieError("the stage size is not usable");
  movie.frameRate = r.u16() / 256.0;
  movie.frameCount = r.u16();
  ByteReader tags(body.data() + r.position(), body.size() - r.position(), "the movie");
  readTags(tags, movie);
  if (movie.documentClass.empty()) throw MovieError("the movie names no document class");
  return movie;
}

Movie MovieReader::readFile(const std::string& path) {
  const RegularFile::Contents file = RegularFile::read(path, kMaxFileLength);
  if (!file.error.empty()) throw MovieError(file.error);
  return read(file.bytes);
}

}  // namespace rt
