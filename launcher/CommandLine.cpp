#include "launcher/CommandLine.h"

#include <string_view>

#ifndef VARNHOLT_VERSION
#define VARNHOLT_VERSION "unknown"
#endif

namespace {

constexpr const char* kHelp =
    "usage: varnholt [--help] [--version]\n"
    "\n"
    "Varnholt, a detective game: review the security tapes, find the five saboteurs.\n"
    "\n"
    "  --help      print this text and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "In the game: F11 or Alt+Enter switches full screen on and off, Escape leaves it;\n"
    "0 mutes, - and + change the volume.\n";

}  // namespace

std::optional<int> CommandLine::answer(int argc, const char* const* argv, std::ostream& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help") {
      out << kHelp;
      return 0;
    }
    if (arg == "--version") {
      out << "varnholt " << VARNHOLT_VERSION << "\n";
      return 0;
    }
  }
  return std::nullopt;
}
