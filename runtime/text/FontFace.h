#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

// A glyph rasterised without anti-aliasing: each ink byte is 1 where the glyph covers the
// pixel and 0 elsewhere. left and top place the picture from the pen position on the
// baseline (top counts upwards); advance is the hinted pen step in whole pixels.
struct Glyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> ink;
};

// One TrueType or OpenType face, read with FreeType from bytes it keeps, measured and
// rasterised on the pixel grid with the font's own hinting. Glyphs are kept once made.
// One thread only, like the rest of the runtime.
class FontFace {
 public:
  // Null when FreeType cannot read the bytes as a font.
  static std::shared_ptr<FontFace> fromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes);
  // Null when the file cannot be read or is no font.
  static std::shared_ptr<FontFace> fromFile(const std::string& path);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& family() const { return family_; }

  // Ascent and descent (both positive) at a whole-pixel size, in pixels.
  struct Metrics {
    double ascent = 0;
    double descent = 0;
    double underlineOffset = 0;  // below the baseline
    double underlineThickness = 0;
  };
  Metrics metrics(int pixelSize);

  // The glyph index for a character; 0 (the face's missing-glyph shape) when it has none.
  uint32_t glyphIndex(char32_t c) const;
  // Emboldening and slanting are made from the outline, for faces without such a style.
  struct Style {
    bool bold = false;
    bool italic = false;
  };
  const Glyph& glyph(uint32_t index, int pixelSize, Style style);
  // The pen adjustment between two glyphs from the face's kerning table, in whole pixels.
  int kerning(uint32_t left, uint32_t right, int pixelSize);

 private:
  struct Handle;
  explicit FontFace(std::unique_ptr<Handle> handle);
  void useSize(int pixelSize);
  Glyph rasterise(uint32_t index, Style style);

  std::unique_ptr<Handle> handle_;
  std::string family_;
  int size_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;  // by size, style and index
};

}  // namespace rt
