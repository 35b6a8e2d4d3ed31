// What the player widget makes of Qt's input: which events reach the stage, and how.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <string>

#include "desktop/PlayerWidget.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace {

using Send = std::function<void(QWidget& window, rt::PlayerWidget& player)>;

// A window holding a player with no movie (its stage hears the input) and a second widget
// that could take the focus. The stage's events are written into one line of text.
class Rig {
 public:
  // Builds the window, hooks the listeners up to the stage, and shows the window last, so that
  // events from showing it find the listeners in place.
  explicit Rig(QSize size) {
    window_.resize(size);
    player_ = new rt::PlayerWidget(&window_);
    player_->setGeometry(0, 0, size.width(), size.height());
    other_ = new QWidget(&window_);
    // Gives Tab somewhere to go; without a second focusable widget the focus test would prove
    // little.
    other_->setFocusPolicy(Qt::StrongFocus);
    player_->loadMovie(0, "/no/such/movie");
    rt::Stage& stage = player_->player().stage();
    for (const char* type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP,
                             rt::MouseEvent::MOUSE_WHEEL, rt::MouseEvent::MOUSE_OUT}) {
      stage.on<rt::MouseEvent>(type, [this, type](rt::MouseEvent& e) {
        // Positions are cut to whole pixels. The delta is written when it is not zero, so presses
        // and releases log a position alone.
        log_ += std::string(type) + " " + std::to_string(int(e.stageX)) + "," +
                std::to_string(int(e.stageY));
        if (e.delta != 0) log_ += " " + std::to_string(e.delta);
        log_ += "; ";
      });
    }
    for (const char* type : {rt::KeyboardEvent::KEY_DOWN, rt::KeyboardEvent::KEY_UP})
      stage.on<rt::KeyboardEvent>(type, [this, type](rt::KeyboardEvent& e) {
        log_ += std::string(type) + " " + std::to_string(e.keyCode) + "; ";
      });
    for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE})
      stage.on<rt::Event>(type, [this, type](rt::Event&) { log_ += std::string(type) + "; "; });
    window_.show();
    player_->setFocus();
  }

  std::string log_;  // outlives the window, whose closing still reaches the stage's listeners
  QWidget window_;
  // Both widgets are children of window_, which deletes them.
  rt::PlayerWidget* player_;
  QWidget* other_;
};

// Sends one mouse event straight to the widget; sendEvent returns after it is handled, so the log
// can be read at once. Qt's held buttons describe the state after the event, so a release carries
// none.
void mouse(QWidget& to, QEvent::Type type, Qt::MouseButton button, QPointF at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent e(type, at, to.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&to, &e);
}

// The angle is in Qt's eighths of a degree: 120 is 15 degrees, one notch of a common wheel.
void wheel(QWidget& to, int angle, QPointF at = {100, 100}) {
  QWheelEvent e(at, to.mapToGlobal(at), {}, {0, angle}, Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(&to, &e);
}

void key(QWidget& to, QEvent::Type type, int code, bool autoRepeat = false) {
  QKeyEvent e(type, code, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(&to, &e);
}

// Goes to the window and not to the player, which has to notice its window's activation by itself.
void windowEvent(QWidget& window, QEvent::Type type) {
  QEvent e(type);
  QApplication::sendEvent(&window, &e);
}

// One row of the table: what labels a failure, size is the window's, and expected must equal the
// whole log, so an extra event fails as a lost one does.
struct Case {
  const char* what;
  QSize size;
  Send send;
  std::string expected;
};

TEST(PlayerWidgetInput, QtInputBecomesStageEvents) {
  using T = QEvent::Type;
  const QSize own(900, 760);
  // The picture is 900 wide, so it covers x from 450 to 1349 of the widget.
  const QSize wide(1800, 760);  // the stage drawn 1:1 in the middle, 450 pixels of border each side
  // Returns a Send that holds the point by value, as it runs later, when the argument is gone.
  const auto left = [](QPointF at) {
    return
        [at](QWidget&, rt::PlayerWidget& p) { mouse(p, T::MouseButtonPress, Qt::LeftButton, at); };
  };
  const Case cases[] = {
      {"left press", own, left({100, 200}), "mouseDown 100,200; "},
      {"other buttons are not the stage's", own,
       [](QWidget&, rt::PlayerWidget& p) {
         mouse(p, T::MouseButtonPress, Qt::RightButton, {100, 200});
         mouse(p, T::MouseButtonRelease, Qt::RightButton, {100, 200});
         mouse(p, T::MouseButtonPress, Qt::MiddleButton, {100, 200});
       },
       ""},
      {"a release after a frame", own,
       [](QWidget&, rt::PlayerWidget& p) {
         mouse(p, T::MouseButtonPress, Qt::LeftButton, {10, 20});
         p.player().frame();
         mouse(p, T::MouseButtonRelease, Qt::LeftButton, {30, 40});
       },
       "mouseDown 10,20; mouseUp 30,40; "},
      // The wheel does not move the pointer: it reports where the last move left it.
      {"a notch is three, part of one nothing", own,
       [](QWidget&, rt::PlayerWidget& p) {
         // One notch gives 3, two backwards give -6, and 20, a sixth of a notch, logs nothing.
         wheel(p, 120);
         wheel(p, -240);
         wheel(p, 20);
       },
       "mouseWheel 0,0 3; mouseWheel 0,0 -6; "},
      {"auto-repeat sends downs but no ups", own,
       [](QWidget&, rt::PlayerWidget& p) {
         key(p, T::KeyPress, Qt::Key_A);
         // A release flagged as auto-repeat means the key is still down, so the stage gets its
         // keyUp from the last, unflagged release.
         key(p, T::KeyRelease, Qt::Key_A, true);
         key(p, T::KeyPress, Qt::Key_A, true);
         key(p, T::KeyRelease, Qt::Key_A);
       },
       "keyDown 65; keyDown 65; keyUp 65; "},
      {"Tab reaches the stage", own,
       [](QWidget&, rt::PlayerWidget& p) {
         key(p, T::KeyPress, Qt::Key_Tab);
         key(p, T::KeyRelease, Qt::Key_Tab);
       },
       "keyDown 9; keyUp 9; "},
      {"activation, each once", own,
       [](QWidget& w, rt::PlayerWidget&) {
         windowEvent(w, T::WindowDeactivate);
         // The repeated event changes nothing and must not be logged again.
         windowEvent(w, T::WindowDeactivate);
         windowEvent(w, T::WindowActivate);
         windowEvent(w, T::WindowActivate);
       },
       "deactivate; activate; "},
      {"the border is not the stage", wide,
       [](QWidget&, rt::PlayerWidget& p) {
         // 449 is the last border column on the left and 1350 the first on the right; the press at
         // 450 lands on stage x 0.
         mouse(p, T::MouseButtonPress, Qt::LeftButton, {449, 200});
         mouse(p, T::MouseButtonRelease, Qt::LeftButton, {449, 200});
         wheel(p, 120, {1350, 100});
         mouse(p, T::MouseButtonPress, Qt::LeftButton, {450, 200});
       },
       "mouseDown 0,200; "},
      {"leaving the picture leaves the stage", wide,
       [](QWidget&, rt::PlayerWidget& p) {
         // 1349 - 450 is 899, the last stage column. The step to 1350 gives one mouseOut at that
         // last position, and moving on through the border adds none.
         mouse(p, T::MouseMove, Qt::NoButton, {1349, 759});
         mouse(p, T::MouseMove, Qt::NoButton, {1350, 759});
         mouse(p, T::MouseMove, Qt::NoButton, {1500, 759});
       },
       "mouseOut 899,759; "},
      {"a press the stage took is released over the border", wide,
       [](QWidget&, rt::PlayerWidget& p) {
         mouse(p, T::MouseButtonPress, Qt::LeftButton, {500, 300});
         p.player().frame();
         // x 20 lies on the border, yet the release is reported at 50,300, where the press was
         // (500 - 450), and mouseOut follows it.
         mouse(p, T::MouseButtonRelease, Qt::LeftButton, {20, 300});
       },
       "mouseDown 50,300; mouseUp 50,300; mouseOut 50,300; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Rig for each case, so the pointer position, activation state and log do not carry
    // over; the wheel case counts on a pointer still at 0,0.
    Rig rig(c.size);
    c.send(rig.window_, *rig.player_);
    EXPECT_EQ(rig.log_, c.expected);
  }
}

TEST(PlayerWidgetInput, TabDoesNotMoveTheFocus) {
  Rig rig({900, 760});
  rig.window_.activateWindow();
  // The window system grants activation in its own time, so events are handled until the focus
  // arrives, in at most 200 rounds of up to 10 ms.
  for (int i = 0; i < 200 && !rig.player_->hasFocus(); ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  // Without the focus at the start, the check at the end would say nothing about Tab.
  ASSERT_TRUE(rig.player_->hasFocus());
  // Drops what activating the window logged, leaving just the two keys to compare.
  rig.log_.clear();
  key(*rig.player_, QEvent::KeyPress, Qt::Key_Tab);
  // Qt reports Shift+Tab as Key_Backtab; the stage is to get 9 for it, as for Tab.
  key(*rig.player_, QEvent::KeyPress, Qt::Key_Backtab);
  EXPECT_TRUE(rig.player_->hasFocus());
  EXPECT_EQ(rig.log_, "keyDown 9; keyDown 9; ");
}

}  // namespace
