/*
 * Checks how a Network is built from random draws and what it answers about days, people and
 * saboteurs. Most tests script the draws so that groups and connections are known in advance, and
 * require that none is left over; one uses unscripted numbers and checks only what must hold for
 * every network. The helpers in Util, shuffling and interpolation, are tested at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/Network.h"
#include "game/Util.h"
#include "tests/game/ExampleNetwork.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace example_network;

TEST(Network, DrawsTheWorkedExample) {
  ScriptedRandom random(exampleDraws());
  const Network n;
  EXPECT_EQ(random.remaining(), 0u);
  EXPECT_EQ(n.peopleIds, "HCKANDGLBMJEIF");
  // The four groups start at three people each, and two size draws add one apiece: 12 + 2 = 14,
  // the whole alphabet used. The groups are consecutive slices of peopleIds.
  EXPECT_EQ(n.groups, (std::vector<std::string>{"HCK", "ANDG", "LBM", "JEIF"}));
  EXPECT_EQ(n.connections, (std::vector<std::string>{"CN", "DM", "BE"}));
  // The chain is the first person, the first letter of each connection, and the last person: H,
  // then C, D, B, then F.
  EXPECT_EQ(n.getSaboteurIds(false), "HCDBF");
  EXPECT_EQ(n.getSaboteurIds(true), "H???F");
  EXPECT_EQ(n.getNumSaboteurs(), 5);
  EXPECT_EQ(n.getNumGroups(), 4);
  for (const char* id : {"H", "C", "D", "B", "F"}) EXPECT_TRUE(n.getIsSaboteur(id)) << id;
  for (const char* id : {"N", "M", "E", "A", "?", ""}) EXPECT_FALSE(n.getIsSaboteur(id)) << id;

  using G = std::vector<std::string>;
  // On days 1 to 3 the first letter of that day's connection leaves its own group and is appended
  // to the next: with CN, C leaves HCK and makes ANDGC. Everyone is back home the day after, and
  // days 0 and 4 have no move.
  const G days[] = {{"HCK", "ANDG", "LBM", "JEIF"},
                    {"HK", "ANDGC", "LBM", "JEIF"},
                    {"HCK", "ANG", "LBMD", "JEIF"},
                    {"HCK", "ANDG", "LM", "JEIFB"},
                    {"HCK", "ANDG", "LBM", "JEIF"}};
  for (int day = 0; day < 5; ++day) EXPECT_EQ(n.getGroupsForDay(day), days[day]) << day;
  // A day outside the table gives the unmoved groups; for activities and hints it gives an empty
  // string.
  EXPECT_EQ(n.getGroupsForDay(7), days[0]);

  EXPECT_EQ(n.getDayHint(3),
            "The secret note has reached the Wrangler\n\nIn one hour he will trigger the bombs");
  EXPECT_EQ(n.getDayHint(0),
            "Note the Teacher's acquaintances.\n\nClick on a person to see who they are");
  EXPECT_EQ(n.getDayHint(4), "ELIMINATE THE SABOTEURS!");
  EXPECT_EQ(n.getDayActivity(2), "6 HRS AGO - RIDING THE BUS");
  EXPECT_EQ(n.getDayActivity(5), "");
  EXPECT_EQ(n.getDayHint(-1), "");
}

TEST(Network, AContactWhoCarriesOnAppearsInBothMoves) {
  // Groups HCK ANDG LBM JEIF with connections CN, NM, BE.
  auto d = drawsForShuffle("HCKANDGLBMJEIF");
  // Two draws for the sizes, then a pair for each connection: index 1 of HCK is C and index 1 of
  // ANDG is N, then N again with index 2 of LBM, M.
  for (double v : {at(1, 4), at(3, 4), at(1, 3), at(1, 4), at(1, 4), at(2, 3), at(1, 3), at(1, 4)})
    d.push_back(v);
  ScriptedRandom random(d);
  const Network n;
  EXPECT_EQ(n.connections, (std::vector<std::string>{"CN", "NM", "BE"}));
  EXPECT_EQ(n.getGroupsForDay(1), (std::vector<std::string>{"HK", "ANDGC", "LBM", "JEIF"}));
  EXPECT_EQ(n.getGroupsForDay(2), (std::vector<std::string>{"HCK", "ADG", "LBMN", "JEIF"}));
  EXPECT_EQ(n.getSaboteurIds(false), "HCNBF");
}

TEST(Network, BothSizeDrawsOnOneGroupMakeAGroupOfFive) {
  auto d = drawsForShuffle("ABCDEFGHIJKLMN");
  // Both size draws pick group 1, which grows from 3 to 5. Draws within that group must therefore
  // be made for a length of 5: index 0 of DEFGH is D.
  for (double v : {at(1, 4), at(1, 4), at(1, 3), at(0, 5), at(0, 5), at(0, 3), at(0, 3), at(0, 3)})
    d.push_back(v);
  ScriptedRandom random(d);
  const Network n;
  EXPECT_EQ(n.groups, (std::vector<std::string>{"ABC", "DEFGH", "IJK", "LMN"}));
  EXPECT_EQ(n.connections, (std::vector<std::string>{"BD", "DI", "IL"}));
}

TEST(Network, BystandersAndTheTables) {
  ScriptedRandom random(exampleDraws());
  const Network n;
  for (const char* id : {"?", ""}) {
    EXPECT_EQ(n.getPersonName(id), "Bystander");
    EXPECT_EQ(n.getPersonAddress(id), "he");
    EXPECT_EQ(n.getPersonSpriteFrame(id), 0);
  }
  // The frame is the letter's place in the alphabet counted from 1, which leaves 0 for bystanders.
  EXPECT_EQ(n.getPersonSpriteFrame("A"), 1);
  EXPECT_EQ(n.getPersonSpriteFrame("N"), 14);
  EXPECT_EQ(n.getPersonName("M"), "Madame");
  EXPECT_EQ(n.getPersonAddress("D"), "she");
  EXPECT_EQ(n.getPersonName("Dx"), "Socialite");  // only the first letter counts
}

TEST(Network, RandomNetworksKeepTheirInvariants) {
  for (int round = 0; round < 200; ++round) {
    // No script is active here, so each round builds a different network.
    const Network n;
    std::string joined;
    std::vector<size_t> sizes;
    for (const auto& g : n.groups) {
      joined += g;
      sizes.push_back(g.size());
    }
    EXPECT_EQ(joined, n.peopleIds);
    // Sorted because the groups that grow vary; only the set of sizes is fixed.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_TRUE(sizes == (std::vector<size_t>{3, 3, 4, 4}) ||
                sizes == (std::vector<size_t>{3, 3, 3, 5}));
    const std::string sab = n.getSaboteurIds(false);
    // A set drops duplicates, so a size of 5 means no saboteur appears twice in the chain.
    EXPECT_EQ(std::set<char>(sab.begin(), sab.end()).size(), 5u) << sab;
    for (size_t i = 0; i < 3; ++i) {
      // Connection i leads from group i to group i + 1, so three connections link the four groups.
      EXPECT_NE(n.groups[i].find(n.connections[i][0]), std::string::npos);
      EXPECT_NE(n.groups[i + 1].find(n.connections[i][1]), std::string::npos);
    }
    // The last saboteur is never the contact in the final connection; such a draw is repeated.
    EXPECT_NE(n.connections[2][1], n.peopleIds.back());
  }
}

TEST(Util, ShufflesAndInterpolation) {
  {
    // A single character still uses up one draw, while the empty string below uses none.
    ScriptedRandom random({0.9});
    EXPECT_EQ(Util::shuffleString("Q"), "Q");
    EXPECT_EQ(random.remaining(), 0u);
  }
  {
    ScriptedRandom random({});
    EXPECT_EQ(Util::shuffleString(""), "");
  }
  {
    // i=0 swaps with 2, i=1 with 0, i=2 with 2: ABC → CBA → BCA → BCA.
    ScriptedRandom random({0.7, 0.1, 0.99});
    EXPECT_EQ(Util::shuffleString("ABC"), "BCA");
  }
  // Values beyond the input range are held at its ends: 5 counts as 1 and gives 0, and −1 counts
  // as 0 and gives 1. Within it, 0.25 on a scale from 1 down to 0 gives 0.75.
  EXPECT_DOUBLE_EQ(Util::lerpScale(5, 0, 1, 1, 0), 0);
  EXPECT_DOUBLE_EQ(Util::lerpScale(-1, 0, 1, 1, 0), 1);
  EXPECT_DOUBLE_EQ(Util::lerpScale(0.25, 0, 1, 1, 0), 0.75);
  EXPECT_DOUBLE_EQ(Util::lerp(-5, 5, 0.5), 0);
  EXPECT_DOUBLE_EQ(Util::lerp(2, 1, 1), 1);
}

}  // namespace
