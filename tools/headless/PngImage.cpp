/*
 * Encodes a bitmap as PNG bytes in memory through libpng. encode() unpacks the pixels and owns all
 * the buffers, while write() drives the library, which hands its output to append(). This split
 * keeps C++ exceptions out of the C library and its long jumps away from objects that need
 * destroying.
 */
#include "tools/headless/PngImage.h"

#include <png.h>

#include <cstdint>
#include <new>
#include <vector>

namespace headless {
namespace {

// An exception must not travel through libpng's C frames, so running out of memory becomes a
// libpng error, which jumps to the setjmp in write().
void append(png_structp png, png_bytep data, size_t length) {
  bool full = false;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  // Outside the try: the encoder leaves by a long jump, past no object that needs destroying.
  if (full) png_error(png, "out of memory");
}

// Nothing is buffered, but a null flush would make libpng use its own, which takes the string
// pointer for a FILE.
void flush(png_structp) {}

// Kept free of objects with destructors: an encoding error jumps back to the setjmp.
bool write(uint32_t width, uint32_t height, png_bytep* rows, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // A later libpng error lands here a second time with a nonzero result. Both pointers were set
  // before the setjmp and not changed since, so they can still be freed.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, append, flush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::string> PngImage::encode(const rt::BitmapData& picture) {
  if (picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
  try {
    const size_t width = size_t(picture.width()), height = size_t(picture.height());
    std::vector<png_byte> rgba(width * height * 4);
    const uint32_t* pixel = picture.data();
    for (size_t i = 0; i < width * height; ++i) {
      // The result is ARGB in one word, and PNG wants R, G, B, A: 0x80FF4000 becomes FF 40 00 80.
      const uint32_t c = rt::BitmapData::unmultiply(pixel[i]);
      rgba[i * 4] = png_byte(c >> 16);
      rgba[i * 4 + 1] = png_byte(c >> 8);
      rgba[i * 4 + 2] = png_byte(c);
      rgba[i * 4 + 3] = png_byte(c >> 24);
    }
    std::vector<png_bytep> rows(height);
    // The rows point into rgba, which must keep its size until write() returns.
    for (size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * width * 4;
    std::string out;
    if (!write(uint32_t(width), uint32_t(height), rows.data(), &out)) return std::nullopt;
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace headless
