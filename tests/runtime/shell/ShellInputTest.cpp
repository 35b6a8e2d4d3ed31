// What every shell makes of the pointer and the focus: output positions taken to the stage
// through the fit, the border kept off it, presses and releases paired, focus changes once.

#include "runtime/shell/ShellInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/Mouse.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
namespace {

// A player with no movie (its 900 × 760 stage hears the input); the stage's events are
// written into one line of text.
struct Rig {
  Rig() {
    Stage& stage = player.stage();
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_MOVE,
                             MouseEvent::MOUSE_WHEEL, MouseEvent::MOUSE_OUT}) {
      stage.on<MouseEvent>(type, [this, type](MouseEvent& e) {
        // Casting to int drops the fraction, so a stage position of 100.5 is logged as 100.
        log += std::string(type) + " " + std::to_string(int(e.stageX)) + "," +
               std::to_string(int(e.stageY));
        // A delta of zero is left out, so button and move events show their position alone.
        if (e.delta != 0) log += " " + std::to_string(e.delta);
        log += "; ";
      });
    }
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE})
      stage.on<Event>(type, [this, type](Event&) { log += std::string(type) + "; "; });
  }

  // Members are destroyed in reverse order, so the log outlives the player whose stage listeners
  // write to it, and input goes before the player it was built on.
  std::string log;
  Player player{std::make_shared<VirtualClock>()};
  ShellInput input{player};
};

TEST(ShellInput, OutputPositionsReachTheStageThroughTheFit) {
  const StageFit::Size stage{900, 760};
  const StageFit own = StageFit::within(stage, {900, 760});
  // The picture keeps its size here, so output x 450 to 1349 maps to stage x 0 to 899.
  const StageFit wide = StageFit::within(stage, {1800, 760});  // 450 pixels of border a side
  const StageFit twice = StageFit::within(stage, {1800, 1520});
  const struct {
    const char* what;
    std::function<void(ShellInput&, Player&)> send;
    std::string expected;
  } cases[] = {
      {"a press at twice the size moves the pointer there first",
       [&](ShellInput& in, Player&) { in.press(twice, 201, 401); },
       "mouseMove 100,200; mouseDown 100,200; "},
      {"a release after a frame lands where it is made",
       [&](ShellInput& in, Player& p) {
         in.press(own, 10, 20);
         p.frame();
         in.release(own, 30, 40);
       },
       "mouseMove 10,20; mouseDown 10,20; mouseMove 30,40; mouseUp 30,40; "},
      {"the border is not the stage",
       [&](ShellInput& in, Player&) {
         // 449 and 1350 are the first pixels outside the picture on either side. Nothing sent
         // there is logged, and the press at 450 lands on stage x 0.
         in.press(wide, 449, 200);
         in.release(wide, 449, 200);
         in.wheel(wide, 1350, 100, 3);
         in.press(wide, 450, 200);
       },
       "mouseMove 0,200; mouseDown 0,200; "},
      {"leaving the picture leaves the stage once",
       [&](ShellInput& in, Player&) {
         in.move(wide, 1349, 759);
         // The pointer is already off the stage after this move, so the next one adds no second
         // mouseOut.
         in.move(wide, 1350, 759);
         in.move(wide, 1500, 759);
       },
       "mouseMove 899,759; mouseOut 899,759; "},
      {"a press the stage took is released over the border, where the pointer was",
       [&](ShellInput& in, Player& p) {
         in.press(wide, 500, 300);
         p.frame();
         // Output x 20 lies in the border, so the release reports the last stage position, 500 -
         // 450 = 50, and only then does the pointer leave. The second release has no press left to
         // pair with and logs nothing, not even a move.
         in.release(wide, 20, 300);
         in.release(wide, 500, 300);
       },
       "mouseMove 50,300; mouseDown 50,300; mouseUp 50,300; mouseOut 50,300; "},
      {"the wheel turns over the picture, where the pointer last moved",
       [&](ShellInput& in, Player&) {
         // The wheel's own position only decides whether it is over the picture. No move came
         // before, so the events carry 0,0, and a turn of zero sends none.
         in.wheel(own, 100, 100, 3);
         in.wheel(own, 100, 100, 0);
         in.wheel(own, 100, 100, -6);
       },
       "mouseWheel 0,0 3; mouseWheel 0,0 -6; "},
      {"focus changes reach the content once each",
       [&](ShellInput& in, Player&) {
         // The return value tells whether the state changed; a new player already counts as
         // active.
         EXPECT_FALSE(in.setActive(true));
         EXPECT_TRUE(in.setActive(false));
         EXPECT_FALSE(in.setActive(false));
         EXPECT_TRUE(in.setActive(true));
       },
       "deactivate; activate; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case keeps the pointer, a held press and the focus state from carrying
    // over.
    Rig rig;
    c.send(rig.input, rig.player);
    EXPECT_EQ(rig.log, c.expected);
  }
}

TEST(ShellInput, TheCursorFollowsWhatTheContentAsks) {
  Rig rig;
  const StageFit fit = StageFit::within({900, 760}, {900, 760});
  auto button = Sprite::create();
  // The button covers stage 0 to 50 both ways, so 200,200 misses it and 20,20 hits it.
  button->graphics().beginFill(0);
  button->graphics().drawRect(0, 0, 50, 50);
  button->buttonMode = true;
  rig.player.stage().addChild(button);
  using C = ShellInput::Cursor;
  rig.input.move(fit, 200, 200);
  EXPECT_EQ(rig.input.cursor(), C::Arrow);
  rig.input.move(fit, 20, 20);
  EXPECT_EQ(rig.input.cursor(), C::Hand);
  // Hiding wins over the hand while the pointer is still on the button. The call names no player,
  // so the matching show() also keeps the hidden state from reaching later tests.
  Mouse::hide();
  EXPECT_EQ(rig.input.cursor(), C::Hidden);
  Mouse::show();
  // The last position, 20,20, is still over the button, but a pointer that has left asks for no
  // hand.
  rig.input.leave();
  EXPECT_EQ(rig.input.cursor(), C::Arrow);
}

}  // namespace
}  // namespace rt
