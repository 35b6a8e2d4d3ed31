/*
 * Reads bytes and bit fields from memory it does not own, so that memory must outlive the reader.
 * Byte reads check need() and then advance pos_; bits() loads one byte at a time from the same
 * position and spends it from the top. Leftover bits survive byte reads, so alignToByte() must
 * drop them before a new bit field can start on a fresh byte.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/movie/MovieError.h"

namespace rt {

// Little-endian reads from a byte range that throw MovieError instead of reading past its end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size, std::string what)
      : data_(data), size_(size), what_(std::move(what)) {}

  size_t remaining() const { return size_ - pos_; }
  size_t position() const { return pos_; }
  uint8_t u8() {
    need(1);
    return data_[pos_++];
  }
  uint16_t u16() {
    need(2);
    const uint16_t v = uint16_t(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  uint32_t u32() {
    need(4);
    const uint32_t v = uint32_t(data_[pos_]) | (uint32_t(data_[pos_ + 1]) << 8) |
                       (uint32_t(data_[pos_ + 2]) << 16) | (uint32_t(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return v;
  }
  // The pointer leads into the caller's range; bytes() makes a copy instead.
  const uint8_t* take(size_t n) {
    need(n);
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  std::vector<uint8_t> bytes(size_t n) {
    const uint8_t* p = take(n);
    return {p, p + n};
  }
  // A NUL-terminated string; the terminator must lie inside the range.
  std::string cstring() {
    size_t end = pos_;
    while (end < size_ && data_[end] != 0) ++end;
    if (end >= size_) throw MovieError(what_ + ": unterminated name");
    std::string s(reinterpret_cast<const char*>(data_ + pos_), end - pos_);
    pos_ = end + 1;
    return s;
  }
  // Bit-packed fields, most significant bit first.
  uint32_t bits(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      if (bitPos_ == 0) {
        need(1);
        bitByte_ = data_[pos_++];
        bitPos_ = 8;
      }
      --bitPos_;
      v = (v << 1) | ((bitByte_ >> bitPos_) & 1u);
    }
    return v;
  }
  int32_t signedBits(int n) {
    // Without this, n - 1 would be a negative shift below.
    if (n == 0) return 0;
    const uint32_t v = bits(n);
    const uint32_t sign = 1u << (n - 1);
    // Extends the sign: for n = 5 and v = 30, sign is 16, 30 ^ 16 is 14, and 14 - 16 gives -2.
    return int32_t((v ^ sign)) - int32_t(sign);
  }
  void alignToByte() { bitPos_ = 0; }

 private:
  void need(size_t n) const {
    // pos_ never passes size_, so the subtraction cannot wrap, while pos_ + n could for a huge n.
    if (n > size_ - pos_) throw MovieError(what_ + " runs past the end of the file");
  }
  const uint8_t* data_;
  size_t size_;
  std::string what_;
  size_t pos_ = 0;
  uint8_t bitByte_ = 0;
  int bitPos_ = 0;
};

}  // namespace rt
