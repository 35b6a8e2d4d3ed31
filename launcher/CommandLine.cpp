/*
 * Goes through the arguments in order and answers the first --help or --version it meets; the exit
 * code tells whether the stream took the text.
 */
#include "launcher/CommandLine.h"

#include <string_view>

#ifndef VARNHOLT_VERSION
// Must be a string literal, because it is joined to its neighbours at compile time.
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

// A full disk or a closed output is not success.
int print(const char* text, std::ostream& out, std::ostream& err) {
  // Flushed before the test, since a buffered write may fail only when it is pushed out.
  out << text << std::flush;
  if (out) return 0;
  err << "varnholt: cannot write to the standard output\n" << std::flush;
  return 1;
}

}  // namespace

std::optional<int> CommandLine::answer(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    // A null entry is read as an empty argument, as a string_view cannot be built from null.
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help") return print(kHelp, out, err);
    if (arg == "--version") return print("varnholt " VARNHOLT_VERSION "\n", out, err);
  }
  return std::nullopt;
}
