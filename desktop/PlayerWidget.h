#pragma once

// Runtime-internal: the player in a Qt widget. It runs frames on a precise timer at the
// stage's frame rate, turns the widget's input into content events and shows the stage as
// large as the widget allows, centred on black and kept crisp (see StageScaler), handing
// the window system only the part of it that changed; the
// pointer reaches the stage through the same placement, and the black border lies outside
// the stage. It installs Qt's file dialogs
// for the content and shows the pointer as the content asks (hidden, or a hand over a
// sprite in button mode).

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/ScreenPicture.h"
#include "runtime/display/StageFit.h"
#include "runtime/files/FileDialogs.h"
#include "runtime/player/Player.h"

namespace rt {

class PlayerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PlayerWidget(QWidget* parent = nullptr);
  ~PlayerWidget() override;

  Player& player() { return *player_; }
  // Loads a movie into layer 0 and starts playing it.
  void loadMovie(int layer, const QString& path);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onTick();
  void scheduleNext();
  // Draws the frame and asks the window system to show what changed of it.
  void present();
  StageFit fit() const;
  std::optional<Point> stagePoint(const QPointF& widgetPos) const;
  // Moves the stage's pointer to the widget position; false (and the stage left) over the
  // border.
  bool movePointer(const QPointF& widgetPos, Qt::KeyboardModifiers modifiers);
  void applyCursor();
  void reportFirstFrame();

  std::shared_ptr<FileDialogs> dialogs_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<BitmapData> frame_;
  ScreenPicture picture_;
  bool pointerOnStage_ = false;
  bool buttonDown_ = false;
  QTimer timer_;
  QElapsedTimer elapsed_;
  double nextDueMs_ = 0;
  bool active_ = true;
  // Start-up timing aid, off unless VARNHOLT_REPORT_FIRST_FRAME is set: the first paint
  // after the content's second frame (an engine builds its first screen in its second)
  // prints "first-frame-epoch-ms N" on stderr, the wall clock once the frame is on the
  // screen, and quits.
  bool reportFirstFrame_ = qEnvironmentVariableIsSet("VARNHOLT_REPORT_FIRST_FRAME");
  int framesRun_ = 0;
};

}  // namespace rt
