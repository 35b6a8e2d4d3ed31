// A headless runner: runs a content file in the player with no window, on a virtual clock.
// Which content it knows comes from the RunnerContent definition it is linked with.

#include <csignal>
#include <filesystem>
#include <iostream>
#include <new>
#include <system_error>

#include "tools/headless/HeadlessRunner.h"
#include "tools/headless/RecordFile.h"
#include "tools/headless/RunnerContent.h"

namespace {

namespace fs = std::filesystem;

// The content file built beside the runner: in the build tree the one next to it, installed
// <prefix>/share/varnholt/<file>.
std::string defaultContent() {
  std::error_code error;
  const fs::path dir = fs::read_symlink("/proc/self/exe", error).parent_path();
  const fs::path name = headless::kDefaultContent;
  for (const fs::path& candidate : {name, "../share/varnholt" / name}) {
    const fs::path path = (dir / candidate).lexically_normal();
    if (fs::exists(path, error)) return path.string();
  }
  return (dir / name).string();
}

// Output the user asked for must arrive: a usage that cannot be written is a failure.
int printUsage() {
  std::cout << headless::HeadlessOptions::usage() << std::flush;
  if (std::cout) return 0;
  std::cerr << "varnholt-headless: cannot write the standard output\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A file grown past the size limit fails as a write (EFBIG) that is reported with its exit
  // code, rather than ending the run by a signal.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  headless::HeadlessOptions options;
  std::vector<rt::InputEvent> input;
  std::string record;
  try {
    options = headless::HeadlessOptions::parse(args);
    if (options.help) return printUsage();
    if (!options.inputPath.empty()) input = rt::InputScript::readFile(options.inputPath);
    if (!options.replayPath.empty()) record = headless::RecordFile::read(options.replayPath);
  } catch (const headless::UsageError& e) {
    std::cerr << "varnholt-headless: " << e.what() << "\n" << headless::HeadlessOptions::usage();
    return 2;
  } catch (const rt::InputScriptError& e) {
    std::cerr << "varnholt-headless: " << e.what() << "\n";
    return 2;
  } catch (const headless::RecordFileError& e) {
    std::cerr << "varnholt-headless: " << e.what() << "\n";
    return 2;
  }
  if (options.content.empty()) options.content = defaultContent();
  headless::registerContentClasses();
  try {
    headless::HeadlessRunner runner(std::move(options), std::move(input), std::move(record));
    return runner.run(std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "varnholt-headless: out of memory\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "varnholt-headless: " << e.what() << "\n";
    return 1;
  }
}
