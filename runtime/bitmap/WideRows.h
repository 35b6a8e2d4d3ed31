#pragma once

// Runtime-internal: the row blends of PixelMath eight pixels at a time on processors with
// 256-bit integer vectors (see WideVectors), with the same arithmetic, so the same pixels.
// Each goes in steps of eight while they fit below n and returns where it stopped; the
// caller blends the rest. Call them only when wideVectors().

#include <cstddef>
#include <cstdint>

namespace rt {

size_t blendRowNormalWide(const uint32_t* src, uint32_t* dst, size_t n);
size_t blendRowMultiplyWide(const uint32_t* src, uint32_t* dst, size_t n);

}  // namespace rt
