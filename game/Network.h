#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/OrbGroup.h"

// The model of one game: fourteen people "A".."N" in four groups, linked by a chain of five
// saboteurs who carry a note from group to group. Drawn once at construction, then only read.
// A group of the engine only by descent: it holds no members and is never updated or drawn.
class Network : public OrbGroup {
 public:
  static constexpr uint32_t kConnectorIn = 1;
  static constexpr uint32_t kConnectorOut = 2;
  static const std::vector<std::string> peopleNames;
  static const std::vector<std::string> peopleAddresses;

  // Draws a fresh network with Math.random, logging what it drew.
  Network();

  // The drawn network in one line of text: the people ids, then the groups and then the
  // connections, each list joined by ",", separated by spaces
  // ("HCKANDGLBMJEIF HCK,ANDG,LBM,JEIF CN,DM,BE").
  std::string write() const;
  // The network of such a line, drawing and logging nothing; none when the line is not a
  // network of the fourteen people in four groups whose connections link neighbouring groups.
  static std::shared_ptr<Network> read(const std::string& line);

  std::string peopleIds = "ABCDEFGHIJKLMN";
  std::vector<std::string> groups;
  std::vector<std::string> connections;

  int32_t getNumGroups() const { return int32_t(groups.size()); }
  std::string getGroup(int32_t index, uint32_t flags = kConnectorOut) const;
  std::vector<std::string> getGroupsForDay(int32_t day) const;
  int32_t getPersonSpriteFrame(const std::string& id) const;
  std::string getPersonName(const std::string& id) const;
  std::string getPersonAddress(const std::string& id) const;
  int32_t getNumSaboteurs() const { return int32_t(connections.size()) + 2; }
  bool getIsSaboteur(const std::string& id) const;
  std::string getSaboteurIds(bool hideCarriers) const;
  std::string getDayActivity(int32_t day) const;
  std::string getDayHint(int32_t day) const;

 protected:
  void makeConnections(int32_t step);

 private:
  struct Drawn {};

 public:
  // For read only: a network whose parts are filled in afterwards.
  explicit Network(Drawn) {}

 private:
  bool isValid() const;
  static bool isBystander(const std::string& id) { return id.empty() || id[0] == '?'; }
  static int row(const std::string& id) { return id[0] - 'A'; }
  char firstSaboteur() const { return peopleIds.front(); }
  char lastSaboteur() const { return peopleIds.back(); }
};
