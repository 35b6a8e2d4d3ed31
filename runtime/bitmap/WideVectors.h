#pragma once

// Runtime-internal: whether the pixel loops may take their 256-bit vector (AVX2) forms,
// chosen at run time on x86-64 processors that have them. Each wide form gives exactly the
// pixels its portable form gives; tests switch the wide forms off to compare the two.

namespace rt {

// Whether this processor runs the wide forms and they are not switched off.
bool wideVectors();
// Switches the wide forms off (false) or back on where the processor has them.
void allowWideVectors(bool allow);

}  // namespace rt

// Marks a function built for AVX2 alone, without FMA: a multiply and an add then round one
// after the other, as they do in the portable forms.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define VARNHOLT_WIDE_VECTORS 1
#define VARNHOLT_WIDE __attribute__((target("avx2")))
#endif
