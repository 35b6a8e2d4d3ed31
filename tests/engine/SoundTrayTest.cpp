/*
 * Drives the volume keys through the player and checks the sound tray, the global volume and mute,
 * and the JSON store behind them. A key release changes the setting and shows the tray, which
 * beeps, stays a second and slides off; the settings are written once it has hidden. A restart
 * reads the store back, so a test of saving must first run the tray to its end. A broken store is
 * logged, and the game goes on with its own values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbSound.h"
#include "engine/system/OrbSave.h"
#include "engine/system/SoundTray.h"
#include "engine/system/input/Keyboard.h"
#include "runtime/storage/SharedObject.h"
#include "runtime/text/TextField.h"
#include "tests/engine/EngineFixture.h"

namespace {

// The volume keys, the tray that shows them and the settings it keeps.
class SoundTrayTest : public EngineFixture {
 protected:
  const SoundTray& tray() const { return *game->_soundTray; }
  // Frames until the tray has slid away, at most a few seconds.
  void runUntilHidden() {
    // A hundred frames are 3.3 s. If the tray still shows by then, the check below fails instead
    // of the loop hanging.
    for (int i = 0; i < 100 && tray().visible; ++i) frame(33);
    EXPECT_FALSE(tray().visible);
  }
};

std::string readFile(const std::string& path) {
  // Binary, so that the bytes are compared as stored, without line-ending changes.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // restart reads it.
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(SoundTrayTest, TheTrayBeepsStaysASecondThenSlidesAway) {
  std::shared_ptr<rt::TextField> text;
  // The label is found by its type, so its place among the tray's children does not matter.
  for (int i = 0; i < tray().numChildren(); ++i)
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(tray().getChildAt(i))) text = t;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "VOLUME");
  EXPECT_EQ(text->defaultTextFormat().font, "system");
  EXPECT_EQ(tray().y, -92);
  EXPECT_FALSE(tray().visible);

  const size_t before = capturedFrames();
  player->keyUp(187);
  EXPECT_TRUE(tray().visible);
  EXPECT_EQ(tray().y, 0);
  int shownFrames = 0;
  while (tray().y == 0 && shownFrames < 100) {
    frame(33);
    ++shownFrames;
  }
  EXPECT_EQ(shownFrames, 32);  // 31 × 33 ms < 1 s ≤ 32 × 33 ms, then one frame later it moves
  EXPECT_FALSE(silentFrom(before));  // the beep
  // Starts at 1 because the frame that ended the loop above already moved the tray.
  int slideFrames = 1;
  while (tray().visible && slideFrames < 100) {
    frame(33);
    ++slideFrames;
  }
  // 33 ms at 760 per second is about 25 pixels: three frames give 75, and the fourth passes 92.
  EXPECT_EQ(slideFrames, 4);  // 92 pixels at 760 per second
  EXPECT_LE(tray().y, -92);
}

TEST_F(SoundTrayTest, VolumeKeysStepByATenthInPlainArithmeticAndLightTheBars) {
  struct Press {
    double volume;
    size_t lit;
  };
  struct Case {
    uint32_t key;
    std::vector<Press> presses;
  };
  // Plain subtraction leaves about 2.8e−17 after five presses, and the sixth is held at 0. The
  // bars follow the rounded tenths: 0.7999999999999999 lights 8, where cutting off would light 7.
  const std::vector<Press> down = {{0.4, 4},
                                   {0.30000000000000004, 3},
                                   {0.20000000000000004, 2},
                                   {0.10000000000000003, 1},
                                   {2.7755575615628914e-17, 0},
                                   {0, 0}};
  const std::vector<Press> up = {{0.6, 6},
                                 {0.7, 7},
                                 {0.7999999999999999, 8},
                                 {0.8999999999999999, 9},
                                 {0.9999999999999999, 10},
                                 {1, 10}};
  const Case cases[] = {{189, down}, {109, down}, {187, up}, {107, up}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    OrbG::volume(0.5);
    // The first press of each case has a mute to lift as well as a volume to change.
    OrbG::mute = true;
    for (const Press& p : c.presses) {
      player->keyUp(c.key);
      EXPECT_FALSE(OrbG::mute);
      EXPECT_EQ(OrbG::volume(), p.volume);
      EXPECT_EQ(tray().litBars(), p.lit);
    }
  }
}

TEST_F(SoundTrayTest, MuteKeysToggleTheMuteTellTheHandlerAndDarkenTheBars) {
  std::vector<double> told;
  // Captures a local by reference, so the global handler has to be emptied again before the test
  // returns.
  OrbG::volumeHandler = [&told](double volume) { told.push_back(volume); };
  for (uint32_t key : {48u, 96u}) {
    SCOPED_TRACE(key);
    player->keyUp(key);
    EXPECT_TRUE(OrbG::mute);
    EXPECT_EQ(tray().litBars(), 0u);
    player->keyUp(key);
    EXPECT_FALSE(OrbG::mute);
    EXPECT_EQ(tray().litBars(), 5u);
  }
  // Muting reports 0 and unmuting the volume that was kept, once for each of the two keys.
  EXPECT_EQ(told, (std::vector<double>{0, 0.5, 0, 0.5}));
  OrbG::volumeHandler = nullptr;
}

TEST_F(SoundTrayTest, AVolumeKeyUpIsConsumedWhileItsKeyDownWasRecorded) {
  player->keyDown(48);
  player->keyUp(48);
  EXPECT_TRUE(OrbG::mute);
  // The release switched the mute and went no further, so the keyboard still counts the key as
  // held.
  EXPECT_TRUE(OrbG::keys->pressed("ZERO"));
  frame(33);
  frame(33);
  EXPECT_TRUE(OrbG::keys->pressed("ZERO"));  // held until the next input reset
  // Other keys pass through.
  player->keyDown(65);
  player->keyUp(65);
  EXPECT_FALSE(OrbG::keys->pressed("A"));
  // Without the hot keys a volume key is an ordinary key.
  game->useSoundHotKeys = false;
  player->keyUp(48);
  // Still muted from above: this release toggled nothing and reached the keyboard instead.
  EXPECT_TRUE(OrbG::mute);
  EXPECT_FALSE(OrbG::keys->pressed("ZERO"));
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
  // The write depends on this: the same three releases were lost above without it.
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
  // A volume of 7 is held to 1 by the setter. A value that is absent leaves its default, 0.5 or
  // unmuted.
  const Case cases[] = {
      {R"({"sound":{"volume":7}})", 1, false},
      {R"({"sound":{"mute":true}})", 0.5, true},
      {R"({"other":1})", 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written before restart(), since the store is read when the game starts.
    writeFile(saveDirectory + "/orbwick.json", c.stored);
    restart();
    EXPECT_EQ(OrbG::volume(), c.volume);
    EXPECT_EQ(OrbG::mute, c.mute);
  }
}

TEST_F(SoundTrayTest, ACorruptStoreGivesTheDefaultsAndIsLeftAlone) {
  const std::string path = saveDirectory + "/orbwick.json";
  // The text breaks off before its closing braces, so it does not parse.
  writeFile(path, "{\"sound\": {\"volume\": 0.2");
  restart();
  EXPECT_EQ(OrbG::volume(), 0.5);
  EXPECT_FALSE(OrbG::mute);
  const auto lines = logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            "ERROR: There was a problem binding to\nthe shared object data from OrbSave.");

  // Changes a setting and lets the tray hide, which with a readable store would write the file.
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
  // The result is held until the path is cleared, so the checks run after the clean-up.
  const bool written = save.close();
  std::filesystem::remove(saveDirectory);
  EXPECT_FALSE(written);
  // The data is let go even though the write failed.
  EXPECT_EQ(save.data, nullptr);
  EXPECT_EQ(logLines().back(),
            "ERROR: There was a problem flushing\nthe shared object data from OrbSave.");
}

}  // namespace
