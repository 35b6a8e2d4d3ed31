#include "runtime/movie/MovieReader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

#include "runtime/movie/ByteReader.h"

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

// Inflates exactly `expected` bytes; anything else is an error.
std::vector<uint8_t> inflateExactly(const uint8_t* data, size_t size, size_t expected,
                                    const std::string& what) {
  // zlib expands a byte to at most 1032: a longer promise is a cut stream, and is refused
  // before its memory is taken.
  if (expected > size * 1032 + 64)
    throw MovieError(what + " is truncated (compressed data ends early)");
  std::vector<uint8_t> out(expected);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw MovieError(what + ": cannot start the decompressor");
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = uInt(size);
  zs.next_out = out.data();
  zs.avail_out = uInt(expected);
  int rc = inflate(&zs, Z_FINISH);
  size_t produced = expected - zs.avail_out;
  if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
    // Output full: is there anything more in the stream?
    uint8_t probe;
    zs.next_out = &probe;
    zs.avail_out = 1;
    rc = inflate(&zs, Z_FINISH);
    if (zs.avail_out == 0) {
      inflateEnd(&zs);
      throw MovieError(what + " is longer than declared");
    }
  }
  inflateEnd(&zs);
  if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR)
    throw MovieError(what + " is corrupt (bad compressed data)");
  if (rc != Z_STREAM_END || produced != expected)
    throw MovieError(what + " is truncated (compressed data ends early)");
  return out;
}

void readImage(ByteReader& tag, Movie& movie) {
  const uint16_t id = tag.u16();
  const uint8_t format = tag.u8();
  const int width = tag.u16();
  const int height = tag.u16();
  if (format != 5) throw MovieError("image " + std::to_string(id) + " has an unsupported format");
  if (width == 0 || height == 0 || width > 8191 || height > 8191)
    throw MovieError("image " + std::to_string(id) + " has an unusable size");
  const size_t bytes = size_t(width) * size_t(height) * 4;
  const size_t packed = tag.remaining();
  const auto pixels =
      inflateExactly(tag.take(packed), packed, bytes, "image " + std::to_string(id));
  auto bitmap = std::make_shared<BitmapData>(width, height, true, 0);
  uint32_t* out = bitmap->data();
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    const uint8_t* p = &pixels[i * 4];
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

void readSound(ByteReader& tag, Movie& movie) {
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
        readImage(tag, movie);
        break;
      case kDefineSound:
        readSound(tag, movie);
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
  if (movie.stageWidth <= 0 || movie.stageHeight <= 0 || movie.stageWidth > 8191 ||
      movie.stageHeight > 8191)
    throw MovieError("the stage size is not usable");
  movie.frameRate = r.u16() / 256.0;
  movie.frameCount = r.u16();
  ByteReader tags(body.data() + r.position(), body.size() - r.position(), "the movie");
  readTags(tags, movie);
  if (movie.documentClass.empty()) throw MovieError("the movie names no document class");
  return movie;
}

Movie MovieReader::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MovieError("cannot open " + path);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > std::streamoff(kMaxFileLength)) throw MovieError("cannot read " + path);
  in.seekg(0);
  std::vector<uint8_t> bytes(size_t(size), 0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!in) throw MovieError("cannot read " + path);
  return read(bytes);
}

}  // namespace rt
