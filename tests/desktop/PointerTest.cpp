// The pointer as the player's window shows it, and work queued for between frames.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "desktop/PlayerWidget.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/EventQueue.h"
#include "runtime/events/Mouse.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/player/Player.h"

namespace rt {
namespace {

// sendEvent delivers the event before it returns, so a cursor change made in response can be
// checked on the very next line.
void moveTo(QWidget& widget, QPointF pos) {
  QMouseEvent move(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

// The cursor is read after each event: an arrow at (200, 200), which lies outside the 50 × 50
// square, a hand at (20, 20) inside it, and blank once the press makes the listener call hide().
TEST(PointerTest, TheWindowHidesThePointerWhenContentAsksAndShowsAHandOverButtons) {
  PlayerWidget widget;
  widget.resize(900, 760);
  auto button = Sprite::create();
  button->graphics().beginFill(0);
  button->graphics().drawRect(0, 0, 50, 50);
  button->buttonMode = true;
  widget.player().stage().addChild(button);
  button->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) { Mouse::hide(); });

  moveTo(widget, {200, 200});
  EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
  moveTo(widget, {20, 20});
  EXPECT_EQ(widget.cursor().shape(), Qt::PointingHandCursor);

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), widget.mapToGlobal(QPointF(20, 20)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  EXPECT_EQ(widget.cursor().shape(), Qt::BlankCursor);

  // Hiding goes through a static call and not through this widget, so it is undone here. The move
  // that follows gives the widget an event after which the arrow is expected again.
  Mouse::show();
  moveTo(widget, {200, 200});
  EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

TEST(PointerTest, QueuedWorkRunsBeforeTheNextFrameAndWorkItQueuesWaitsForTheOneAfter) {
  // The clock is not advanced in this test; each call to frame() still runs one frame.
  Player player(std::make_shared<VirtualClock>());
  EventDispatcher owner;
  std::vector<std::string> log;
  player.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });
  EventQueue::post(&owner, [&] {
    log.push_back("first");
    // Posted while the queue is being delivered, this must not join the same delivery, or its
    // entry would land before the first "frame".
    EventQueue::post(&owner, [&] { log.push_back("queued by first"); });
  });
  EventQueue::post(&owner, [&] { log.push_back("second"); });
  EXPECT_TRUE(log.empty());
  player.frame();
  player.frame();
  EXPECT_EQ(log,
            (std::vector<std::string>{"first", "second", "frame", "queued by first", "frame"}));
}

TEST(PointerTest, QueuedWorkDiesWithItsOwner) {
  bool ran = false;
  {
    EventDispatcher owner;
    EventQueue::post(&owner, [&] { ran = true; });
  }
  // The owner is gone by now, so its work must have been dropped. The flag lives outside the inner
  // block, so it can still be read here.
  EventQueue::deliver();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(EventQueue::empty());
}

}  // namespace
}  // namespace rt
