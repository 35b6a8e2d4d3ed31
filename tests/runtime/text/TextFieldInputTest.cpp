/*
 * Drives an input field with synthetic key events and checks the text, the caret and who hears
 * each key. The fixture puts the field on a stage and gives it the focus; keystrokes then go to
 * the stage, which passes them to the focused object. Tests read the field straight after a press,
 * so an edit has to be complete by the time the dispatch returns.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextField.h"

namespace rt {
namespace {

constexpr uint32_t kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kLeft = 37, kRight = 39,
                   kDelete = 46, kHome = 36, kEnd = 35;

// A stage with an input field on it that has the focus, as the debugger's watch window
// sets one up for editing a value.
class TextInput : public testing::Test {
 protected:
  void SetUp() override {
    field = test::makeField(200, 20, "");
    field->multiline = false;
    field->setType("input");
    stage.addChild(field);
    stage.setFocus(field);
  }

  // The events go to the stage and not to the field, so the routing to the focus is tested as
  // well. Keys that type nothing, such as the arrows, leave the character code at 0.
  void press(uint32_t keyCode, uint32_t charCode = 0) {
    KeyboardEvent down(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    stage.dispatchEvent(down);
    KeyboardEvent up(KeyboardEvent::KEY_UP, keyCode, charCode);
    stage.dispatchEvent(up);
  }
  // The key code is that of the upper-case letter while the character code keeps the case: 'a' is
  // sent as key 65 with character 97. Pass plain ASCII only, as std::toupper is undefined for a
  // negative char.
  void type(const std::string& ascii) {
    for (char c : ascii) press(uint32_t(std::toupper(c)), uint32_t(c));
  }

  Stage stage{900, 760, 30};
  std::shared_ptr<TextField> field;
};

TEST_F(TextInput, EditsAtTheCaret) {
  type("abc");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(field->caretIndex(), 3);
  // Left moves the caret from 3 to 2, so Backspace takes the b and leaves the caret at 1, where X
  // and Y go in.
  press(kLeft);
  press(kBackspace);
  EXPECT_EQ(field->text(), "ac");
  type("XY");
  EXPECT_EQ(field->text(), "aXYc");
  press(kDelete);
  EXPECT_EQ(field->text(), "aXY");
  press(kDelete);  // at the end: nothing to delete
  press(kHome);
  press(kBackspace);  // at the start: nothing to delete
  EXPECT_EQ(field->text(), "aXY");
  press(kRight);
  type("-");
  press(kEnd);
  type("!");
  EXPECT_EQ(field->text(), "a-XY!");
}

TEST_F(TextInput, SurrogatePairsMoveAndGoAsOneCharacter) {
  field->setText("a\xF0\x9F\x98\x80");  // "a" and U+1F600
  // The caret counts UTF-16 units: one for the a and two for the pair. A step left therefore goes
  // from 3 to 1, as 2 would split the pair.
  EXPECT_EQ(field->caretIndex(), 3);
  press(kLeft);
  EXPECT_EQ(field->caretIndex(), 1);
  press(kDelete);
  EXPECT_EQ(field->text(), "a");
}

TEST_F(TextInput, ControlKeysReachTheOwnerAfterTheEdit) {
  std::vector<uint32_t> heard;
  std::vector<std::string> textWhenHeard;
  int changes = 0;
  field->on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& e) {
    heard.push_back(e.keyCode);
    textWhenHeard.push_back(field->text());
    EXPECT_EQ(e.target(), field.get());
  });
  field->addEventListener(TextField::CHANGE, [&](Event&) { ++changes; });
  type("7");
  press(kEnter, 13);
  press(kTab, 9);
  press(kEscape, 27);
  EXPECT_EQ(heard, (std::vector<uint32_t>{'7', kEnter, kTab, kEscape}));
  EXPECT_EQ(textWhenHeard, (std::vector<std::string>{"7", "7", "7", "7"}));
  EXPECT_EQ(field->text(), "7");  // a one-line field takes no line break
  EXPECT_EQ(changes, 1);
}

TEST_F(TextInput, EnterBreaksTheLineOfAMultilineField) {
  field->multiline = true;
  type("a");
  press(kEnter, 13);
  type("b");
  EXPECT_EQ(field->text(), "a\nb");
  EXPECT_EQ(field->numLines(), 2);
}

TEST_F(TextInput, KeysAreIgnoredWithoutFocusOrOutsideInputMode) {
  stage.setFocus(nullptr);
  type("a");
  EXPECT_EQ(field->text(), "");
  stage.setFocus(field);
  field->setType("dynamic");
  int heard = 0;
  field->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { ++heard; });
  type("a");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(heard, 1);  // a focused field still hears its keys
  EXPECT_THROW(field->setType("password"), std::invalid_argument);
}

TEST_F(TextInput, FocusOffTheStageHearsNothingAndIsNotKeptAlive) {
  stage.removeChild(field);
  type("a");
  EXPECT_EQ(field->text(), "");
  std::weak_ptr<TextField> weak = field;
  field.reset();
  // The weak pointer expires only if the stage owns the field neither as a child nor as its focus.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(stage.focus(), nullptr);
  type("a");  // no crash
}

TEST_F(TextInput, StageListenersStillHearEveryKey) {
  int heard = 0;
  stage.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { ++heard; });
  type("ab");
  EXPECT_EQ(heard, 2);
  // The stage as its own focus hears each key once.
  stage.setFocus(std::shared_ptr<DisplayObject>(&stage, [](DisplayObject*) {}));
  type("c");
  EXPECT_EQ(heard, 3);
}

TEST_F(TextInput, CaretIsDrawnOnlyWhileFocused) {
  type("HH");
  press(kHome);
  const test::Ink focused = test::inkOf(test::render(stage, 200, 20), 0, 20);
  ASSERT_FALSE(focused.empty());
  EXPECT_EQ(focused.left, 2);  // the caret before the first character
  stage.setFocus(nullptr);
  const test::Ink unfocused = test::inkOf(test::render(stage, 200, 20), 0, 20);
  // The side bearing of "H" keeps its stem clear of column 2, so ink in that column can only be
  // the caret.
  EXPECT_GT(unfocused.left, 2);
}

}  // namespace
}  // namespace rt
