#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>
#include <QWidget>

// How the game's window takes the screen. In a window it keeps a fixed size: the stage's own
// 900 × 760 where that fits the screen's free area with the window's frame, else the largest
// size at the same shape that does. F11 and Alt+Enter switch full screen on and off and go no
// further; Escape leaves full screen and still reaches the game. Full screen is what the
// window really is once things settle, whoever asked for it (these keys, the window manager,
// or nobody at all): asked for, the window is made to fill the screen, and a window that does
// not fill it is a window. What it really became is kept in the launcher's settings for the
// next start.
class ScreenMode : public QObject {
  Q_OBJECT

 public:
  // keys: the widget that receives the keyboard (the player inside the window).
  ScreenMode(QWidget* window, QWidget* keys, QObject* parent = nullptr);

  // Shows the window, in full screen when it was left so.
  void show();
  void toggle();
  // Whether the window really fills its screen as full screen, as last settled.
  bool fullScreen() const { return fullScreen_; }

  // The fixed client size for a window whose screen has this free area (logical pixels) and
  // whose frame adds this much.
  static QSize windowSize(const QSize& available, const QSize& frame);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool takeKey(QEvent* event);
  void settled();
  void fitWindow();
  void enterFullScreen();
  void leaveFullScreen();
  void helpFill();
  void unfix();

  QWidget* window_;
  QWidget* keys_;
  QSize frame_;              // what the window manager's frame adds to the window
  int swallowedKey_ = 0;     // the key whose press switched the mode, until it is released
  bool fullScreen_ = false;  // what the window really is, as last settled
  bool framed_ = false;      // a window manager has framed the window at some time
  int fillTries_ = 0;        // how often the window was helped to fill the screen
  QTimer settle_;
};
