#include "runtime/shell/VirtualRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
namespace {

TEST(VirtualRun, FramesFollowTheClockAndScriptedInputComesJustBeforeItsFrame) {
  auto clock = std::make_shared<VirtualClock>();
  Player player(clock);
  std::string log;
  Stage& stage = player.stage();
  stage.addEventListener(Event::ENTER_FRAME,
                         [&](Event&) { log += "frame " + std::to_string(clock->nowMs()) + "; "; });
  for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
    stage.on<MouseEvent>(type, [&log, type](MouseEvent& e) {
      log += std::string(type) + " " + std::to_string(int(e.stageX)) + "; ";
    });
  stage.on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& e) {
    log += "key " + std::to_string(e.keyCode) + "; ";
  });
  // In script order: the key for frame 2 waits behind the one for frame 3.
  VirtualRun run(player, *clock, 40, InputScript::parse("2 click 10 20\n3 key 65\n2 key 66\n"));
  EXPECT_EQ(run.step(), 1);
  EXPECT_EQ(run.step(), 2);
  EXPECT_EQ(run.step(), 3);
  EXPECT_EQ(run.frames(), 3);
  // The click's release is held until after the frame that follows its press.
  EXPECT_EQ(log, "frame 40; mouseDown 10; frame 80; mouseUp 10; key 65; key 66; frame 120; ");
}

}  // namespace
}  // namespace rt
