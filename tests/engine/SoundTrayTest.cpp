#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSound.h"
#include "engine/system/OrbSave.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/text/TextField.h"
#include "tests/engine/EngineFixture.h"

namespace {

class SoundTrayTest : public EngineFixture {
 protected:
  // Frames until the tray has slid away, at most a few seconds.
  void runUntilHidden() {
    for (int i = 0; i < 100 && game->_soundTray->visible; ++i) frame(33);
    EXPECT_FALSE(game->_soundTray->visible);
  }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(SoundTrayTest, TheTrayShowsVolumeBarsBeepsAndSlidesAway) {
  const auto& tray = *game->_soundTray;
  std::shared_ptr<rt::TextField> text;
  for (int i = 0; i < tray.numChildren(); ++i)
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(tray.getChildAt(i))) text = t;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "VOLUME");
  EXPECT_EQ(text->defaultTextFormat().font, "system");
  EXPECT_EQ(tray.y, -92);

  const size_t before = capturedFrames();
  player->keyUp(187);  // 0.6
  EXPECT_TRUE(tray.visible);
  EXPECT_EQ(tray.y, 0);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(game->_soundTrayBars[i]->alpha, i < 6 ? 1 : 0.5);
  frame(50);
  frame(50);
  EXPECT_FALSE(silentFrom(before));  // the beep

  frame(900);
  EXPECT_TRUE(tray.visible);  // still within its second
  frame(100);
  frame(33);
  EXPECT_LT(tray.y, 0);
  runUntilHidden();
}

TEST_F(SoundTrayTest, SettingsSurviveARestartOnceTheTrayHasHidden) {
  EXPECT_EQ(OrbG::volume(), 0.5);
  EXPECT_FALSE(OrbG::mute);
  player->keyUp(189);
  player->keyUp(189);
  player->keyUp(48);
  restart();
  EXPECT_EQ(OrbG::volume(), 0.5);  // nothing saved while the tray still showed
  EXPECT_FALSE(OrbG::mute);

  player->keyUp(189);
  player->keyUp(189);
  player->keyUp(48);
  runUntilHidden();
  restart();
  EXPECT_EQ(OrbG::volume(), 0.30000000000000004);
  EXPECT_TRUE(OrbG::mute);
}

TEST_F(SoundTrayTest, StoredValuesGoThroughTheSetterEachOnlyIfPresent) {
  struct Case {
    std::string stored;
    double volume;
    bool mute;
  };
  const Case cases[] = {
      {R"({"sound":{"volume":7}})", 1, false},
      {R"({"sound":{"mute":true}})", 0.5, true},
      {R"({"other":1})", 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    writeFile(saveDirectory + "/orbwick.json", c.stored);
    restart();
    EXPECT_EQ(OrbG::volume(), c.volume);
    EXPECT_EQ(OrbG::mute, c.mute);
  }
}

TEST_F(SoundTrayTest, ACorruptStoreGivesTheDefaultsAndIsLeftAlone) {
  const std::string path = saveDirectory + "/orbwick.json";
  writeFile(path, "{\"sound\": {\"volume\": 0.2");
  restart();
  EXPECT_EQ(OrbG::volume(), 0.5);
  EXPECT_FALSE(OrbG::mute);
  const auto lines = logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            "ERROR: There was a problem binding to\nthe shared object data from OrbSave.");

  player->keyUp(187);
  runUntilHidden();
  EXPECT_EQ(readFile(path), "{\"sound\": {\"volume\": 0.2");
  EXPECT_EQ(OrbG::volume(), 0.6);  // the game goes on with its own setting
}

TEST_F(SoundTrayTest, AnUnwritableStoreIsLoggedAndReportedAsNotWritten) {
  OrbSave save;
  ASSERT_TRUE(save.bind("orbwick"));
  (*save.data)["sound"]["volume"] = 0.1;
  // Its folder turns into a file: nothing can be written there, not even by root.
  std::filesystem::remove_all(saveDirectory);
  writeFile(saveDirectory, "not a folder");
  const bool written = save.close();
  std::filesystem::remove(saveDirectory);
  EXPECT_FALSE(written);
  EXPECT_EQ(save.data, nullptr);
  EXPECT_EQ(logLines().back(),
            "ERROR: There was a problem flushing\nthe shared object data from OrbSave.");
}

}  // namespace
