#pragma once

// Runtime-internal: the stage scaler's mixing of screen pixels from the stage pixels they
// cover, eight at a time with 256-bit vectors where the processor has them (see
// WideVectors): the same 16-bit weighted sums and rounding as four at a time, so the same
// pixels.

#include <cstdint>

namespace rt {

// out[x] for x from `from` on, in steps of eight while they fit below n: the sum of
// rows[k][x] weighted by weight[k] (of 256) over k < count. Returns where it stopped.
int mixRowsWide(const uint32_t* const* rows, const uint32_t* weight, int count, uint32_t* out,
                int from, int n);
// out[x] likewise from the two pixels in[start[x]] and in[start[x] + 1], with the column's
// weights as eight 16-bit lanes (four of each) in lanes[8x .. 8x + 7].
int mixColumnsWide2(const uint32_t* in, const int* start, const uint16_t* lanes, uint32_t* out,
                    int from, int n);
// out[x] likewise for x from `from` (a multiple of eight) on, eight at a time while they fit
// below n, with the column weights of the groups of eight (StageScaler's Axis::groups) and
// per column (lanes, as above); in is a row of inLength pixels. Where a group's pixels lie
// within eight source pixels, those are loaded once and spread. Returns where it stopped.
int mixColumnsGroupsWide(const uint32_t* in, int inLength, const int* start, const uint16_t* groups,
                         const uint16_t* lanes, uint32_t* out, int from, int n);

}  // namespace rt
