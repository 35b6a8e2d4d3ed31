/*
 * Draws the saboteur network and answers the questions the screens ask about it. The constructor
 * shuffles the people, cuts them into four groups and links neighbouring groups by a carrier and a
 * contact; groups, names, hints and guilt are then derived from those strings. write and read
 * carry a network as one line of text, and isValid holds a line that was read to the same
 * structure. Groups must exist before connections, and connections before the saboteur ids.
 */
#include "game/Network.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/OrbG.h"
#include "game/Util.h"
#include "runtime/values/Random.h"

namespace {

constexpr int kNumGroups = 4;

std::string toUpper(std::string s) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

// letters must not be empty. The groups drawn by the constructor satisfy this, as each starts with
// an equal share of the people.
char pick(const std::string& letters) {
  return letters[size_t(std::floor(rt::Random::next() * double(letters.size())))];
}

}  // namespace

const std::vector<std::string> Network::peopleNames = {
    "Butler",    "Landscaper", "Butcher",   "Socialite",    "Clockmaker", "Wrangler",
    "Bartender", "Teacher",    "Baker",     "Sailor",       "Colonel",    "Soldier",
    "Madame",    "Gambler",    "Farmer",    "Blacksmith",   "Professor",  "Doctor",
    "Banker",    "Undertaker", "Fisherman", "Longshoreman", "Alchemist",  "Hatmaker"};

// Runs parallel to peopleNames, since both are indexed by row: entries 3, 7 and 12 are "she" for
// Socialite, Teacher and Madame.
const std::vector<std::string> Network::peopleAddresses = {
    "he",  "he", "he", "she", "he", "he", "he", "she", "he", "he", "he", "he",
    "she", "he", "he", "he",  "he", "he", "he", "he",  "he", "he", "he", "he"};

Network::Network() {
  peopleIds = Util::shuffleString(peopleIds);
  OrbG::log("peopleIds = " + peopleIds);

  const int total = int(peopleIds.size());
  std::vector<int> sizes(kNumGroups, total / kNumGroups);
  int sum = (total / kNumGroups) * kNumGroups;
  // Hands the remainder out one at a time: 14 people make four groups of 3, and the last 2 go to
  // random groups, possibly the same one, as in 3, 5, 3, 3.
  while (sum != total) {
    ++sizes[size_t(rt::Random::next() * kNumGroups)];
    ++sum;
  }
  size_t start = 0;
  for (int size : sizes) {
    OrbG::log("numPeopleInEachGroup = " + std::to_string(size));
    // Groups are consecutive slices of the shuffled ids; isValid relies on this when it joins them
    // again.
    groups.push_back(peopleIds.substr(start, size_t(size)));
    start += size_t(size);
  }

  makeConnections(1);

  OrbG::log("Saboteurs:");
  for (char id : getSaboteurIds(false))
    OrbG::log(std::string(1, id) + " = " + getPersonName(std::string(1, id)));
}

namespace {

std::string join(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

// An empty piece between two commas is kept and later rejected by isValid, while a comma at the
// very end adds no piece.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

}  // namespace

// Three words parted by blanks, for example "CFHKBADEGIJLMN CFH,KBAD,EGIJ,LMN FK,AE,JL".
std::string Network::write() const {
  return peopleIds + " " + join(groups) + " " + join(connections);
}

std::shared_ptr<Network> Network::read(const std::string& line) {
  std::istringstream in(line);
  std::string ids, groupList, connectionList, rest;
  // Exactly three words are accepted; a fourth makes the line invalid.
  if (!(in >> ids >> groupList >> connectionList) || (in >> rest)) return nullptr;
  // The Drawn tag selects a constructor other than the one that draws a network, and the fields
  // are then filled from the line.
  auto network = std::make_shared<Network>(Drawn{});
  network->peopleIds = ids;
  network->groups = splitAtCommas(groupList);
  network->connections = splitAtCommas(connectionList);
  return network->isValid() ? network : nullptr;
}

bool Network::isValid() const {
  std::string sorted = peopleIds;
  std::sort(sorted.begin(), sorted.end());
  // Comparing the sorted ids proves that each of the 14 letters occurs exactly once.
  if (sorted != "ABCDEFGHIJKLMN" || groups.size() != size_t(kNumGroups)) return false;
  std::string joined;
  for (const auto& g : groups) {
    if (g.empty()) return false;
    joined += g;
  }
  // The groups joined in order must give peopleIds again, so nobody is lost, repeated or moved.
  // One connection is needed per pair of neighbouring groups.
  if (joined != peopleIds || connections.size() != groups.size() - 1) return false;
  for (size_t i = 0; i < connections.size(); ++i) {
    const std::string& c = connections[i];
    if (c.size() != 2 || groups[i].find(c[0]) == std::string::npos ||
        groups[i + 1].find(c[1]) == std::string::npos)
      return false;
  }
  return true;
}

// Links group i to group i + step; with four groups and step 1 that makes three pairs, in group
// order. getSaboteurIds and isValid depend on this order.
void Network::makeConnections(int32_t step) {
  for (int32_t i = 0; i < getNumGroups() - step; ++i) {
    const std::string& a = groups[size_t(i)];
    const std::string& b = groups[size_t(i + step)];
    char carrier, contact;
    // Both are drawn again until the carrier is not the first saboteur and the contact is not the
    // last. The size test lets the last saboteur be the contact when that group has nobody else,
    // as the loop could not end otherwise.
    do {
      carrier = pick(a);
      contact = pick(b);
    } while (!(carrier != firstSaboteur() && (contact != lastSaboteur() || b.size() == 1)));
    // Braces build a string of the two letters; parentheses would mean a repeat count and a
    // letter.
    connections.push_back(std::string{carrier, contact});
  }
}

// Without kConnectorOut the group's own carriers are taken out; with kConnectorIn the carriers
// whose contact is in the group are appended. An index out of range gives an empty group.
std::string Network::getGroup(int32_t index, uint32_t flags) const {
  if (index < 0 || index >= getNumGroups()) return "";
  std::string g = groups[size_t(index)];
  if (!(flags & kConnectorOut)) {
    for (const std::string& c : connections)
      if (const auto at = g.find(c[0]); at != std::string::npos) g.erase(at, 1);
  }
  if (flags & kConnectorIn) {
    for (const std::string& c : connections)
      if (g.find(c[1]) != std::string::npos) g += c[0];
  }
  return g;
}

std::vector<std::string> Network::getGroupsForDay(int32_t day) const {
  std::vector<std::string> out;
  for (int32_t i = 0; i < getNumGroups(); ++i) {
    if (day == 0 || day >= getNumGroups() || (i != day - 1 && i != day)) {
      out.push_back(getGroup(i));
    } else {
      // On days 1 to 3 one carrier changes groups. With groups CFH and KBAD and the pair FK, day 1
      // gives "CH" and "KBADF".
      out.push_back(getGroup(i, i == day - 1 ? 0 : kConnectorIn | kConnectorOut));
    }
  }
  return out;
}

int32_t Network::getPersonSpriteFrame(const std::string& id) const {
  // Frame 0 is kept for bystanders, so the frames of named people start at 1.
  return isBystander(id) ? 0 : row(id) + 1;
}

std::string Network::getPersonName(const std::string& id) const {
  if (isBystander(id)) return "Bystander";
  const int r = row(id);
  return r >= 0 && r < int(peopleNames.size()) ? peopleNames[size_t(r)] : "";
}

std::string Network::getPersonAddress(const std::string& id) const {
  if (isBystander(id)) return "he";
  const int r = row(id);
  return r >= 0 && r < int(peopleAddresses.size()) ? peopleAddresses[size_t(r)] : "";
}

// Guilty are the two ends of the chain and the carriers, the first letter of each pair. A contact
// is not guilty merely for receiving the note.
bool Network::getIsSaboteur(const std::string& id) const {
  if (id.empty()) return false;
  if (id == std::string(1, firstSaboteur()) || id == std::string(1, lastSaboteur())) return true;
  return std::any_of(connections.begin(), connections.end(),
                     [&](const std::string& c) { return id == std::string(1, c[0]); });
}

std::string Network::getSaboteurIds(bool hideCarriers) const {
  std::string ids(1, firstSaboteur());
  for (const std::string& c : connections) ids += hideCarriers ? '?' : c[0];
  return ids + lastSaboteur();
}

// Days 0 to 4 match the order of the crowd configs, from walking to running.
std::string Network::getDayActivity(int32_t day) const {
  switch (day) {
    case 0:
      return "12 HRS AGO - HEADING TO WORK";
    case 1:
      return "9 HRS AGO - AN AFTERNOON MOVIE";
    case 2:
      return "6 HRS AGO - RIDING THE BUS";
    case 3:
      return "3 HRS AGO - ATTENDING THE RALLY";
    case 4:
      return "NOW - PANIC!";
    default:
      return "";
  }
}

// Hints name just the first saboteur (days 0 and 1) and the last (day 3); the carriers are left
// for the player to find. Other days give an empty hint.
std::string Network::getDayHint(int32_t day) const {
  const std::string first = getPersonName(std::string(1, firstSaboteur()));
  const std::string last(1, lastSaboteur());
  switch (day) {
    case 0:
      return "Note the " + first + "'s acquaintances.\n\nClick on a person to see who they are";
    case 1:
      return "The " + first +
             "'s secret note has been carried by a saboteur to another group\n\nStudy the "
             "groups of people";
    case 2:
      return "The bomb instructions have been carried by a different saboteur to another "
             "group\n\nStudy the groups of people";
    case 3:
      return "The secret note has reached the " + getPersonName(last) + "\n\nIn one hour " +
             getPersonAddress(last) + " will trigger the bombs";
    case 4:
      return toUpper("Eliminate the saboteurs!");
    default:
      return "";
  }
}
