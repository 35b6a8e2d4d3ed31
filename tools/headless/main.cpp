// A headless runner: runs a content file in the player with no window, on a virtual clock.
// Which content it knows comes from the RunnerContent definition it is linked with.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <iostream>
#include <new>

#include "tools/headless/HeadlessRunner.h"
#include "tools/headless/RecordFile.h"
#include "tools/headless/RunnerContent.h"

namespace {

// The content file built beside the runner: in the build tree the one next to it, installed
// <prefix>/share/varnholt/<file>.
std::string defaultContent() {
  const QDir dir(QCoreApplication::applicationDirPath());
  const QString name = headless::kDefaultContent;
  for (const QString& candidate : {name, "../share/varnholt/" + name}) {
    const QString path = dir.filePath(candidate);
    if (QFileInfo::exists(path)) return QDir::cleanPath(path).toStdString();
  }
  return dir.filePath(name).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::vector<std::string> args(argv + 1, argv + argc);
  headless::HeadlessOptions options;
  std::vector<headless::InputEvent> input;
  std::string record;
  try {
    options = headless::HeadlessOptions::parse(args);
    if (options.help) {
      std::cout << headless::HeadlessOptions::usage();
      return 0;
    }
    if (!options.inputPath.empty()) input = headless::InputScript::readFile(options.inputPath);
    if (!options.replayPath.empty()) record = headless::RecordFile::read(options.replayPath);
  } catch (const headless::UsageError& e) {
    std::cerr << "varnholt-headless: " << e.what() << "\n" << headless::HeadlessOptions::usage();
    return 2;
  } catch (const headless::InputScriptError& e) {
    std::cerr << "varnholt-headless: " << e.what() << "\n";
    return 2;
  } catch (const headless::RecordFileError& e) {
    std::cerr << "varnholt-headless: " << e.what() << "\n";
    return 2;
  }
  QGuiApplication app(argc, argv);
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
