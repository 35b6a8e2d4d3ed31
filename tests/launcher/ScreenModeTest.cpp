// Full screen is what the window really is, whoever asked for it, and only that is kept.

#include "launcher/ScreenMode.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "launcher/LauncherSettings.h"

namespace {

// Tests drive a real window: press() delivers keys directly, and settlesAs() then lets the event
// loop carry out the change before anything is checked.
class ScreenModeTest : public testing::Test {
 protected:
  // Members are built in declaration order, so the window and its child exist before mode_
  // receives them, and mode_ is destroyed first. Deleting the settings file gives each test the
  // windowed default.
  ScreenModeTest() : keys_(new QWidget(&window_)), mode_(&window_, keys_) {
    QFile::remove(QFile::decodeName(QByteArray::fromStdString(LauncherSettings::path())));
  }

  // Runs the event loop until the window has settled as `fullScreen`, for two seconds at most.
  bool settlesAs(bool fullScreen) {
    // 100 rounds of 20 ms make the two seconds; the loop stops early once the window agrees.
    for (int i = 0; i < 100 && !(settled() && mode_.fullScreen() == fullScreen); ++i) {
      QEventLoop loop;
      QTimer::singleShot(20, &loop, &QEventLoop::quit);
      loop.exec();
    }
    return mode_.fullScreen() == fullScreen;
  }

  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sent straight to the widget, so keyboard focus does not matter. The release follows so that
    // a handler reacting to both events would switch twice and be noticed.
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(keys_, &down);
    QCoreApplication::sendEvent(keys_, &up);
  }

  bool fillsTheScreen() const { return window_.geometry() == window_.screen()->geometry(); }
  bool hasFixedSize() const { return window_.minimumSize() == window_.maximumSize(); }
  static bool kept() { return LauncherSettings::load().fullScreen; }

  QWidget window_;
  QWidget* keys_;
  ScreenMode mode_;

 private:
  // The full-screen flag and the geometry can change at different moments; while they disagree the
  // switch is still under way.
  bool settled() const { return window_.isVisible() && window_.isFullScreen() == fillsTheScreen(); }
};

TEST_F(ScreenModeTest, EachKeySwitchesOnceAndWhatTheWindowBecameIsKept) {
  mode_.show();
  ASSERT_TRUE(settlesAs(false));
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool fullScreen;
  };
  // Each step starts from the state the previous one left. The second Escape is pressed in a
  // window and must change nothing: that key leaves full screen but does not enter it.
  const Step steps[] = {{Qt::Key_F11, Qt::NoModifier, true},
                        {Qt::Key_Return, Qt::AltModifier, false},
                        {Qt::Key_Enter, Qt::AltModifier, true},
                        {Qt::Key_Escape, Qt::NoModifier, false},
                        {Qt::Key_Escape, Qt::NoModifier, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key);
    press(step.key, step.modifiers);
    ASSERT_TRUE(settlesAs(step.fullScreen));
    EXPECT_EQ(fillsTheScreen(), step.fullScreen);
    EXPECT_EQ(hasFixedSize(), !step.fullScreen);
    EXPECT_EQ(kept(), step.fullScreen);
  }
}

TEST_F(ScreenModeTest, FullScreenAskedByTheWindowSystemFillsTheScreenAndOneKeyLeavesIt) {
  mode_.show();
  ASSERT_TRUE(settlesAs(false));
  // As a window manager's menu or a tiling rule does it: to the native window, whatever its
  // fixed size.
  window_.windowHandle()->setWindowStates(Qt::WindowFullScreen);
  ASSERT_TRUE(settlesAs(true));
  EXPECT_TRUE(fillsTheScreen());
  EXPECT_TRUE(kept());
  // One press has to be enough. If the mode had missed the outside change, this key would ask for
  // full screen again.
  press(Qt::Key_F11);
  ASSERT_TRUE(settlesAs(false));
  EXPECT_TRUE(hasFixedSize());
  EXPECT_FALSE(kept());
}

TEST_F(ScreenModeTest, StartsInFullScreenWhenItWasLeftSo) {
  LauncherSettings on;
  on.fullScreen = true;
  // mode_ was constructed before this file existed, so the saved value has to be picked up from
  // show() onwards, not in the constructor.
  ASSERT_TRUE(on.save());
  mode_.show();
  ASSERT_TRUE(settlesAs(true));
  EXPECT_TRUE(fillsTheScreen());
}

}  // namespace
