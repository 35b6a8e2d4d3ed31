#pragma once

// Runtime-internal: the player in a Qt widget. It runs frames on a precise timer paced by
// FramePacer, hands the widget's input to ShellInput (which takes the pointer to the stage
// and keeps the black border off it) and shows the stage as large as the widget allows,
// centred on black and kept crisp (see StageScaler), handing the window system only the part
// of it that changed (see ScreenPicture), drawn straight into the window's buffer where that
// is plain memory. It installs Qt's file dialogs for the content and shows the pointer
// ShellInput chooses (hidden, or a hand over a sprite in button mode).

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/ScreenPicture.h"
#include "runtime/display/ScreenView.h"
#include "runtime/display/StageFit.h"
#include "runtime/files/FileDialogs.h"
#include "runtime/player/Player.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/ShellInput.h"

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
  // The window system's buffer under this widget, where the painter paints into it, it is
  // plain memory of a pixel layout we draw in and the widget covers whole pixels of it;
  // none otherwise.
  std::optional<ScreenView> windowBuffer(QPainter& painter, const StageFit& fit) const;
  // A widget position in the output's (device) pixels.
  QPointF outputPoint(const QPointF& widgetPos) const;
  void setModifiers(Qt::KeyboardModifiers modifiers);
  void applyCursor();
  void reportFirstFrame();

  std::shared_ptr<FileDialogs> dialogs_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<BitmapData> frame_;
  ScreenPicture picture_;
  // The picture on the widget, where the window's buffer cannot be drawn into directly.
  std::unique_ptr<BitmapData> screen_;
  ShellInput input_;
  FramePacer pacer_;
  QTimer timer_;
  QElapsedTimer elapsed_;
  // Start-up timing aid, off unless VARNHOLT_REPORT_FIRST_FRAME is set: the first paint
  // after the content's second frame (an engine builds its first screen in its second)
  // prints "first-frame-epoch-ms N" on stderr, the wall clock once the frame is on the
  // screen, and quits.
  bool reportFirstFrame_ = qEnvironmentVariableIsSet("VARNHOLT_REPORT_FIRST_FRAME");
  int framesRun_ = 0;
};

}  // namespace rt
