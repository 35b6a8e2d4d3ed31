#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/OrbGroup.h"
#include "engine/OrbSprite.h"
#include "game/CrowdGrid.h"
#include "game/Person.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/MouseEvent.h"

class Mouse;

// One security tape: a grid of walkers in the crowd window with the day's groups placed among
// bystanders, a lighting wash, depth order, and clicks that select a person (days 0 to 3) or
// shoot one with the limited bullets of the running crowd (sight, gunshot, splatter, flash).
class Crowd : public OrbGroup {
 public:
  static constexpr int32_t kConfigWalking = CrowdGrid::kConfigWalking;
  static constexpr int32_t kConfigWatchingMovie = CrowdGrid::kConfigWatchingMovie;
  static constexpr int32_t kConfigRidingBus = CrowdGrid::kConfigRidingBus;
  static constexpr int32_t kConfigWatchingSpeech = CrowdGrid::kConfigWatchingSpeech;
  static constexpr int32_t kConfigRunning = CrowdGrid::kConfigRunning;

  Crowd(int32_t day, int32_t config);
  ~Crowd() override;

  // Window, grid, motion parameters and clock, shared with the walkers.
  CrowdGrid grid;
  const int32_t& peopleConfig = grid.peopleConfig;
  std::vector<std::shared_ptr<Person>> people;
  std::vector<std::string> killedPeopleIds;
  int32_t numBulletsAtStart = 0;
  int32_t numBulletsFired = 0;
  std::optional<std::string> clickedPersonId;
  std::shared_ptr<OrbSprite> gunsiteSprite;
  std::shared_ptr<OrbSprite> bloodSplatterSprite;
  std::shared_ptr<OrbSprite> overlaySprite;
  std::shared_ptr<OrbSprite> lightsSprite;
  double shotTime;

  void update() override;
  void destroy() override;
  // Splatter last, then overlay, then sight; people by feet (y × 1000 + x), top first.
  int32_t sortHandler(const OrbBasic& a, const OrbBasic& b) override;
  // Selects or shoots the person under the pointer, as the step last sampled it.
  void onMouseDown(rt::MouseEvent& event);
  void onMouseUp(rt::MouseEvent&) {}
  // The front-most person not yet shot whose opaque pixel lies under the game-screen point.
  std::shared_ptr<Person> personAt(double x, double y);
  bool insideWindow(double x, double y) const;

 private:
  void createPeople();
  void placeGroups(int32_t day);
  void createDecoration();
  void listen();
  void unlisten();
  void updateSight();
  void updateOverlay();
  void shoot(Person& person, double x, double y);
  static bool hits(const Person& person, double x, double y);

  std::vector<rt::EventDispatcher::ListenerId> _listeners;
  std::weak_ptr<Mouse> _listenedMouse;
};
