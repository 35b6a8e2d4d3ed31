#pragma once

#include <string>

namespace rt {

// A number as the runtime writes it in text: the shortest decimal digits that read back as
// the same double, written out in full from 1e-6 up to below 1e21 and with an exponent
// outside that ("0.0000012", "1e-7", "100000000000000000000", "1e+21", "NaN", "-Infinity";
// minus zero as "0").
std::string numberToString(double n);

}  // namespace rt
