/*
 * Loads a font through FreeType and turns its outlines into one-bit glyphs and pixel measurements.
 * fromFile() ends in fromBytes(), which hands the constructor a Handle owning the library
 * reference, the font bytes and the open face. The face has one current size shared by metrics(),
 * glyph() and kerning(), so each calls useSize() before reading anything that depends on it.
 * Glyphs are rasterised on first request and then served from the cache.
 */
#include "runtime/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace rt {
namespace {

// Every face keeps the library alive, so faces held in static registries can be let go in
// any order at exit.
std::shared_ptr<FT_LibraryRec_> library() {
  // Held weakly, so the library closes with its last user and a later call opens a new one.
  static std::weak_ptr<FT_LibraryRec_> held;
  if (auto lib = held.lock()) return lib;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) return nullptr;
  std::shared_ptr<FT_LibraryRec_> lib(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  held = lib;
  return lib;
}

double pixels(FT_Long fontUnits, FT_Fixed scale) {
  // Scaled values are in 64ths of a pixel: 800 is 12.5 pixels.
  return double(FT_MulFix(fontUnits, scale)) / 64.0;
}

// Hinted for a one-bit target, so stems land whole on the grid as the face's instructions
// want them.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;

}  // namespace

struct FontFace::Handle {
  std::shared_ptr<FT_LibraryRec_> library;
  std::shared_ptr<const std::vector<uint8_t>> bytes;  // FreeType reads from them while open
  FT_Face face = nullptr;
  // This body runs before the members are destroyed, so the face closes while its library and
  // bytes still exist.
  ~Handle() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

std::shared_ptr<FontFace> FontFace::fromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes || bytes->empty()) return nullptr;
  auto handle = std::make_unique<Handle>();
  handle->library = library();
  if (!handle->library) return nullptr;
  handle->bytes = std::move(bytes);
  if (FT_New_Memory_Face(handle->library.get(), handle->bytes->data(),
                         FT_Long(handle->bytes->size()), 0, &handle->face) != 0) {
    handle->face = nullptr;
    return nullptr;
  }
  // The constructor copies family_name into a string, which must not be given a null pointer.
  if (!FT_IS_SCALABLE(handle->face) || handle->face->family_name == nullptr) return nullptr;
  return std::shared_ptr<FontFace>(new FontFace(std::move(handle)));
}

std::shared_ptr<FontFace> FontFace::fromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                            std::istreambuf_iterator<char>());
  return fromBytes(std::move(bytes));
}

// handle_ is declared before family_, so it is already filled when the name is read through it.
FontFace::FontFace(std::unique_ptr<Handle> handle)
    : handle_(std::move(handle)), family_(handle_->face->family_name) {}

FontFace::~FontFace() = default;

void FontFace::useSize(int pixelSize) {
  if (pixelSize == size_) return;
  FT_Set_Pixel_Sizes(handle_->face, 0, FT_UInt(pixelSize));
  size_ = pixelSize;
}

// The face's own vertical extent scaled to the size, not rounded to whole pixels, so line
// positions come out as the layout has always placed them.
FontFace::Metrics FontFace::metrics(int pixelSize) {
  useSize(pixelSize);
  const FT_Face f = handle_->face;
  const FT_Fixed scale = f->size->metrics.y_scale;
  Metrics m;
  m.ascent = pixels(f->ascender, scale);
  // FreeType measures upwards from the baseline, so depths below it are negative and get their
  // sign turned.
  m.descent = -pixels(f->descender, scale);
  m.underlineOffset = -pixels(f->underline_position, scale);
  m.underlineThickness = pixels(f->underline_thickness, scale);
  return m;
}

uint32_t FontFace::glyphIndex(char32_t c) const {
  return FT_Get_Char_Index(handle_->face, FT_ULong(c));
}

const Glyph& FontFace::glyph(uint32_t index, int pixelSize, Style style) {
  // The index fills bits 0 to 31, italic is bit 32, bold is bit 33 and the size starts at bit 34,
  // so two different requests cannot share a key.
  const uint64_t key = uint64_t(uint32_t(pixelSize)) << 34 | uint64_t(style.bold) << 33 |
                       uint64_t(style.italic) << 32 | index;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  useSize(pixelSize);
  // An unordered_map does not move its elements when it grows, so references returned earlier stay
  // valid.
  return glyphs_.emplace(key, rasterise(index, style)).first->second;
}

Glyph FontFace::rasterise(uint32_t index, Style style) {
  Glyph g;
  const FT_Face f = handle_->face;
  if (FT_Load_Glyph(f, index, kLoadFlags) != 0) return g;
  FT_GlyphSlot slot = f->glyph;
  // Both styles reshape the outline, so they come before rendering, and the advance is read after
  // them because emboldening widens it.
  if (style.italic) FT_GlyphSlot_Oblique(slot);
  if (style.bold) FT_GlyphSlot_Embolden(slot);
  g.advance = int(std::lround(double(slot->advance.x) / 64.0));
  // A failure from here on still returns the advance, so the pen moves past a glyph without a
  // picture.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
  const FT_Bitmap& b = slot->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_MONO || b.pitch < 0) return g;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = int(b.width);
  g.rows = int(b.rows);
  g.ink.resize(size_t(g.width) * size_t(g.rows));
  for (int y = 0; y < g.rows; ++y) {
    // Rows lie pitch bytes apart, which can be more than the pixels need. The leftmost pixel is
    // the highest bit: x = 10 reads byte 1, shifted right by 5.
    const unsigned char* row = b.buffer + std::ptrdiff_t(y) * b.pitch;
    for (int x = 0; x < g.width; ++x)
      g.ink[size_t(y) * size_t(g.width) + size_t(x)] = (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  return g;
}

int FontFace::kerning(uint32_t left, uint32_t right, int pixelSize) {
  const FT_Face f = handle_->face;
  // Index 0 is the missing-glyph shape, which takes no part in kerning.
  if (!FT_HAS_KERNING(f) || left == 0 || right == 0) return 0;
  useSize(pixelSize);
  FT_Vector k{0, 0};
  if (FT_Get_Kerning(f, left, right, FT_KERNING_DEFAULT, &k) != 0) return 0;
  return int(std::lround(double(k.x) / 64.0));
}

}  // namespace rt
