#pragma once

#include <string>

namespace rt {

// How drawn pixels combine with what is underneath.
enum class BlendMode { Normal, Multiply, Screen, Overlay };

// "multiply", "screen" and "overlay" name their modes; anything else is normal.
BlendMode blendModeFromName(const std::string& name);
const char* blendModeName(BlendMode mode);

}  // namespace rt
