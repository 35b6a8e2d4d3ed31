/*
 * Fills a grid with people for one day and turns mouse presses into a chosen person or, in the
 * running configuration, a shot. The constructor makes one person per cell, gives ids to the cells
 * that hold groups, and then starts listening. Each update places the sight and the overlay, moves
 * the clock grid.time on and sorts the group; a shot notes that clock, and the overlay fades its
 * flash from it. The listeners hold a bare this, so they must be removed before the object goes.
 */
#include "game/Crowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/OrbG.h"
#include "engine/plugin/OrbCollision.h"
#include "engine/system/input/Mouse.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Network.h"
#include "game/Util.h"
#include "runtime/display/Stage.h"

namespace {

constexpr double kSiteHalf = 25;
constexpr double kSplatterHalf = 25;
constexpr int32_t kHitAlpha = 128;

}  // namespace

// shotTime starts as NaN, which is not greater than 0.001, so updateOverlay shows no flash before
// the first shot.
Crowd::Crowd(int32_t day, int32_t config)
    : grid(config), shotTime(std::numeric_limits<double>::quiet_NaN()) {
  OrbG::log("--------------");
  numBulletsAtStart = Game::network->getNumSaboteurs();
  overlaySprite = std::make_shared<OrbSprite>(grid.window.x, grid.window.y);
  overlaySprite->makeGraphic(uint32_t(grid.window.width), uint32_t(grid.window.height));
  overlaySprite->blend = grid.overlayBlend;
  OrbG::log(grid.describe());
  createPeople();
  placeGroups(day);
  createDecoration();
  listen();
  if (day == 0) clickedPersonId = Game::network->getSaboteurIds(false).substr(0, 1);
}

Crowd::~Crowd() {
  unlisten();
}

void Crowd::createPeople() {
  // People are stored row by row: with 10 columns, row 2, column 3 has index 23. placeGroups
  // relies on these indexes and must run before personAt first sorts the list.
  for (int32_t row = 0; row < grid.cellCountY; ++row)
    for (int32_t column = 0; column < grid.cellCountX; ++column) {
      auto person = std::make_shared<Person>(grid, column, row);
      people.push_back(person);
      add(person);
      grid.noteStartingFeet(row, person->y);
    }
  OrbG::log(grid.describeVisibleRows());
}

void Crowd::placeGroups(int32_t day) {
  std::vector<std::string> log;
  const auto cells = grid.placeGroups(Game::network->getGroupsForDay(day), log);
  for (const std::string& line : log) OrbG::log(line);
  for (const auto& [index, id] : cells) {
    Person& person = *people[size_t(index)];
    person.id = std::string(1, id);
    person.frame(uint32_t(Game::network->getPersonSpriteFrame(person.id)));
  }
}

void Crowd::createDecoration() {
  gunsiteSprite = add(std::make_shared<OrbSprite>(0, 0, Assets::siteImage));
  bloodSplatterSprite = std::make_shared<OrbSprite>(-1000, 0);
  bloodSplatterSprite->loadGraphic(Assets::bloodSplatterImage, true, false, 50, 50);
  bloodSplatterSprite->addAnimation("splatter", OrbAnim::FrameList{0, 1, 2, 3}, 15, false);
  add(bloodSplatterSprite);
  // Left out of the group: it only lends its pixels to updateOverlay as a colour table, so destroy
  // has to release it separately.
  lightsSprite = std::make_shared<OrbSprite>(0, 0, Assets::lightsImage);
  add(overlaySprite);
}

void Crowd::listen() {
  if (!OrbG::stage() || !OrbG::mouse) return;
  rt::EventDispatcher& events = OrbG::mouse->events;
  _listenedMouse = OrbG::mouse;
  _listeners = {
      events.on<rt::MouseEvent>(rt::MouseEvent::MOUSE_UP,
                                [this](rt::MouseEvent& e) { onMouseUp(e); }),
      events.on<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN,
                                [this](rt::MouseEvent& e) { onMouseDown(e); }),
  };
}

void Crowd::unlisten() {
  // OrbG::mouse may be another one by now; the ids belong to the mouse they were registered with.
  if (const auto mouse = _listenedMouse.lock())
    for (auto id : _listeners) mouse->events.removeEventListener(id);
  _listenedMouse.reset();
  _listeners.clear();
}

void Crowd::destroy() {
  unlisten();
  people.clear();
  gunsiteSprite.reset();
  bloodSplatterSprite.reset();
  overlaySprite.reset();
  if (lightsSprite) lightsSprite->destroy();
  lightsSprite.reset();
  OrbGroup::destroy();
}

bool Crowd::insideWindow(double x, double y) const {
  const OrbRect& w = grid.window;
  return x >= w.left() && x < w.right() && y >= w.y && y < w.bottom();
}

void Crowd::update() {
  updateSight();
  updateOverlay();
  if (grid.peopleConfig == kConfigRidingBus) {
    // The bus sways from side to side and bumps on the road.
    grid.peopleOffset.x = 10 * std::cos(grid.time);
    grid.peopleOffset.y = 3 * std::fabs(std::sin(grid.time * 10));
  }
  grid.time += OrbG::elapsed;
  OrbGroup::update();
  sort();
  if (bloodSplatterSprite->finished) bloodSplatterSprite->x = -1000;
}

void Crowd::updateSight() {
  const double mx = OrbG::mouse ? OrbG::mouse->x : -1;
  const double my = OrbG::mouse ? OrbG::mouse->y : -1;
  if (grid.peopleConfig == kConfigRunning && numBulletsFired < numBulletsAtStart &&
      insideWindow(mx, my)) {
    gunsiteSprite->x = mx - kSiteHalf;
    gunsiteSprite->y = my - kSiteHalf;
  } else {
    gunsiteSprite->x = -10000;
  }
}

void Crowd::updateOverlay() {
  overlaySprite->exists = false;
  if (grid.peopleConfig == kConfigRunning) {
    if (shotTime > 0.001) {
      const double d = grid.time - shotTime;
      overlaySprite->color(0xFFFFFFFF);
      // The flash fades by the square: 1 at the shot, 0.25 after half a time unit. Below 0.001 the
      // overlay is off.
      overlaySprite->alpha(std::pow(Util::lerpScale(d, 0, 1, 1, 0), 2));
      overlaySprite->exists = overlaySprite->alpha() >= 0.001;
    }
    return;
  }
  // The colour moves through 100 columns at 4 per time unit and repeats after 25; each
  // configuration reads the second row of its own band of four. Time 3.3 in configuration 2 reads
  // column 13, row 9.
  const auto column = int32_t(std::fmod(grid.time * 4, 100));
  overlaySprite->color(lightsSprite->framePixels->getPixel32(column, grid.peopleConfig * 4 + 1));
  overlaySprite->alpha(0.5);
  overlaySprite->blend = "multiply";
  overlaySprite->exists = true;
}

int32_t Crowd::sortHandler(const OrbBasic& a, const OrbBasic& b) {
  const OrbBasic* const lastOnes[] = {bloodSplatterSprite.get(), overlaySprite.get(),
                                      gunsiteSprite.get()};
  // The earlier a sprite stands in this list, the later it sorts: people, then the sight, the
  // overlay and the splatter.
  for (const OrbBasic* last : lastOnes) {
    if (&a == last) return 1;
    if (&b == last) return -1;
  }
  const auto& oa = static_cast<const OrbObject&>(a);
  const auto& ob = static_cast<const OrbObject&>(b);
  // y weighs a thousand times x, so a person further down comes later and x decides between equal
  // y: (300, 200) against (310, 199) gives 990.
  return int32_t((oa.y * 1000 + oa.x) - (ob.y * 1000 + ob.x));
}

bool Crowd::hits(const Person& person, double x, double y) {
  rt::Matrix inverse = person.getMatrix();
  inverse.invert();
  const rt::Point p = inverse.transformPoint({x, y});
  // The test reads the frame as lying at the sprite's position; here that must be (0, 0).
  auto& target = const_cast<Person&>(person);
  // The position is put back after the test, as the person is const to the caller; a return in
  // between would leave it at (0, 0).
  const double keepX = target.x;
  const double keepY = target.y;
  target.x = 0;
  target.y = 0;
  const bool hit = OrbCollision::pixelPerfectPointCheck(
      int32_t(std::floor(p.x + 0.5)), int32_t(std::floor(p.y + 0.5)), target, kHitAlpha);
  target.x = keepX;
  target.y = keepY;
  return hit;
}

std::shared_ptr<Person> Crowd::personAt(double x, double y) {
  // Sorted by sortHandler, the list is walked from its end, so the person furthest down wins;
  // those already shot are passed over and the press reaches whoever stands behind.
  std::stable_sort(people.begin(), people.end(),
                   [this](const auto& a, const auto& b) { return sortHandler(*a, *b) < 0; });
  for (auto it = people.rbegin(); it != people.rend(); ++it)
    if (!(*it)->getShot() && hits(**it, x, y)) return *it;
  return nullptr;
}

void Crowd::onMouseDown(rt::MouseEvent&) {
  if (!exists || !OrbG::mouse) return;
  const double x = OrbG::mouse->x;
  const double y = OrbG::mouse->y;
  if (!insideWindow(x, y)) return;
  const auto person = personAt(x, y);
  if (!person) return;
  if (grid.peopleConfig == kConfigRunning) {
    if (numBulletsFired < numBulletsAtStart) shoot(*person, x, y);
  } else {
    clickedPersonId = person->id;
  }
}

// Relies on onMouseDown for a bullet being left and on personAt for a person not shot before.
void Crowd::shoot(Person& person, double x, double y) {
  OrbG::play(Assets::gunshotSound);
  person.setShot(true);
  bloodSplatterSprite->x = x - kSplatterHalf;
  bloodSplatterSprite->y = y - kSplatterHalf;
  bloodSplatterSprite->play("splatter", true);
  killedPeopleIds.push_back(person.id);
  shotTime = grid.time;
  numBulletsFired += 1;
}
