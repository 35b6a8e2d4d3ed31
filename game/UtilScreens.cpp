// The screen part of Util: the arrow buttons, the mute button and the button sounds.

#include "engine/OrbButton.h"
#include "engine/OrbG.h"
#include "engine/OrbState.h"
#include "engine/OrbText.h"
#include "game/Assets.h"
#include "game/OrbCheckButton.h"
#include "game/Util.h"

namespace {

constexpr double kMargin = 10;
constexpr double kMuteSize = 12;
constexpr double kArrowBottomGap = 2;
constexpr uint32_t kLabelColor = 0xFFCDB077;
constexpr uint32_t kLabelShadow = 0xFF2B211C;
constexpr double kLabelDrop = 3;

// Does what the two arrow buttons have in common and leaves x to the caller, since each sits on
// its own side.
std::shared_ptr<OrbButton> makeArrowButton(const std::string& picture, const std::string& label,
                                           OrbCallback onClick) {
  auto button = std::make_shared<OrbButton>(0, 0, std::string(), std::move(onClick));
  button->loadGraphic(picture);
  button->label->setFormat("HEAD", 8, kLabelColor, "center", kLabelShadow);
  button->label->text(label);
  // Added to the offset the button already has, not set in its place.
  button->labelOffset->y += kLabelDrop;
  // Uses the plate's own height, so it has to come after the picture is loaded.
  button->y = OrbG::height - kArrowBottomGap - button->height;
  return button;
}

// Walks the tree depth first. The button test comes before the group test, so a button gets its
// sounds and is not searched further. An empty slot fails both casts and is skipped.
void attachSounds(OrbGroup& group) {
  for (const auto& member : group.members) {
    if (auto* button = dynamic_cast<OrbButton*>(member.get())) {
      button->setSounds({}, 1, {}, 1, Assets::buttonDownSound, 1, Assets::buttonUpSound, 1);
    } else if (auto* inner = dynamic_cast<OrbGroup*>(member.get())) {
      attachSounds(*inner);
    }
  }
}

}  // namespace

std::shared_ptr<OrbButton> Util::makeNextButton(const std::string& label, OrbCallback onClick) {
  auto button = makeArrowButton(Assets::nextButtonImage, label, std::move(onClick));
  button->x = OrbG::width - kMargin - button->width;
  return button;
}

std::shared_ptr<OrbButton> Util::makePrevButton(const std::string& label, OrbCallback onClick) {
  auto button = makeArrowButton(Assets::prevButtonImage, label, std::move(onClick));
  button->x = kMargin;
  return button;
}

std::shared_ptr<OrbCheckButton> Util::createMuteButton(uint32_t corner, double x, double y) {
  // The shared callback also serves as the mark by which toggleMute finds this button; with
  // another one the picture would not follow a later toggle.
  auto button = std::make_shared<OrbCheckButton>(0, 0, std::nullopt, toggleMuteCallback());
  button->loadGraphic(Assets::mute, true, false, uint32_t(kMuteSize), uint32_t(kMuteSize));
  // Takes the present setting, so a button made while the game is muted starts in the right state.
  button->on(OrbG::mute);
  // x and y are the top left corner, so the far edges need margin plus size: 10 + 12 = 22 pixels
  // in.
  const double right = OrbG::width - kMargin - kMuteSize;
  const double bottom = OrbG::height - kMargin - kMuteSize;
  switch (corner) {
    case kCornerTL:
      button->x = kMargin, button->y = kMargin;
      break;
    case kCornerTR:
      button->x = right, button->y = kMargin;
      break;
    case kCornerBL:
      button->x = kMargin, button->y = bottom;
      break;
    case kCornerBR:
      button->x = right, button->y = bottom;
      break;
    case kCornerCustom:
      button->x = x, button->y = y;
      break;
    // An unknown corner leaves the button at 0, 0, where it was made.
    default:
      break;
  }
  return button;
}

const OrbCallback& Util::toggleMuteCallback() {
  // Built on the first call and kept, so that createMuteButton and toggleMute work with the same
  // object.
  static const OrbCallback callback = [] { toggleMute(); };
  return callback;
}

void Util::toggleMute() {
  // Flipped before the state is looked up, so the setting changes even when there is no state to
  // update.
  OrbG::mute = !OrbG::mute;
  OrbState* state = OrbG::state();
  if (state == nullptr) return;
  // Only the state's own members: a mute button is always added directly to its screen.
  for (const auto& member : state->members) {
    auto* button = dynamic_cast<OrbButton*>(member.get());
    // Other buttons are passed over by comparing callbacks; the flag set here chooses the picture
    // in OrbCheckButton::postUpdate.
    if (button != nullptr && button->onUp == toggleMuteCallback()) button->on(OrbG::mute);
  }
}

void Util::attachButtonSounds() {
  if (OrbState* state = OrbG::state()) attachSounds(*state);
}
