#include "tests/game/GameFixture.h"

#include <QDir>
#include <QImage>
#include <algorithm>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSound.h"
#include "game/GameClasses.h"
#include "runtime/bitmap/QtView.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/values/LogSink.h"
#include "runtime/values/Random.h"

namespace {
constexpr double kZoom = 2;
constexpr int64_t kFrameMs = 33;
}  // namespace

void GameFixture::start(uint64_t seed) {
  registerGameClasses();
  rt::LogSink::set([this](const std::string& line) { log.push_back(line); });
  rt::Random::seed(seed);
  rt::SharedObject::setDirectory(saveDirectory.path().toStdString());
  player = std::make_unique<rt::Player>(clock);
  ASSERT_TRUE(player->loadMovie(std::string(VARNHOLT_BIN_DIR) + "/VRNHT.swf")) << player->error();
  frames(2);
}

void GameFixture::TearDown() {
  player.reset();
  rt::LogSink::set(nullptr);
  rt::Random::seed(std::nullopt);
  OrbG::debug = false;
  OrbG::mute = false;
}

void GameFixture::frames(int count) {
  for (int i = 0; i < count; ++i) {
    clock->advance(kFrameMs);
    player->frame();
  }
}

void GameFixture::clickAt(double x, double y) {
  player->mouseMove(x * kZoom, y * kZoom);
  frames(1);
  player->mouseDown();
  frames(1);
  player->mouseUp();
  frames(2);
}

OrbState* GameFixture::state() const {
  return OrbG::state();
}

std::shared_ptr<rt::BitmapData> GameFixture::screenshot() {
  auto frame = std::make_shared<rt::BitmapData>(player->stage().stageWidth(),
                                                player->stage().stageHeight(), false);
  player->render(*frame);
  return frame;
}

bool GameFixture::logged(const std::string& line) const {
  return std::find(log.begin(), log.end(), line) != log.end();
}

int GameFixture::playingSounds() const {
  int playing = 0;
  for (const auto& member : OrbG::sounds->members) {
    auto sound = std::dynamic_pointer_cast<OrbSound>(member);
    playing += sound && sound->exists && sound->playing();
  }
  return playing;
}

void expectMatchesGolden(const rt::BitmapData& rendered, const std::string& name) {
  const QString path =
      QString(VARNHOLT_SOURCE_DIR) + "/tests/game/golden/" + QString::fromStdString(name) + ".png";
  const QImage actual = rt::qtView(rendered).convertToFormat(QImage::Format_ARGB32);
  if (qEnvironmentVariableIsSet("VARNHOLT_UPDATE_GOLDEN")) {
    ASSERT_TRUE(actual.save(path));
    return;
  }
  const QImage golden = QImage(path).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(golden.isNull()) << "missing " << path.toStdString();
  ASSERT_EQ(golden.size(), actual.size());
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y)
    for (int x = 0; x < golden.width(); ++x) differing += golden.pixel(x, y) != actual.pixel(x, y);
  if (differing > 0) {
    const QString saved = QDir::temp().filePath(QString::fromStdString(name) + ".actual.png");
    actual.save(saved);
    ADD_FAILURE() << differing << " pixels differ from " << name << ".png; rendered image in "
                  << saved.toStdString();
  }
}
