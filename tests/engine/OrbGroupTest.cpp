/*
 * Checks the group container: how slots are filled, emptied and reused, how updates, draws and
 * bulk calls reach the members, and how sorting orders them. Two sizes matter throughout:
 * members.size() is the capacity, which may include empty slots, while length counts the slots in
 * use, including holes left by a removal. The groups are driven directly, with no player or game
 * loop, so each test sets the globals it depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/OrbG.h"
#include "engine/OrbGroup.h"
#include "engine/OrbObject.h"

namespace {

std::shared_ptr<OrbBasic> node() {
  return std::make_shared<OrbBasic>();
}

// Capacity goes 1, 2, 4, 8, so the third add leaves a spare slot and the fifth doubles it again.
TEST(OrbGroup, CapacityDoublesAndLengthCountsSlots) {
  OrbGroup g;
  const size_t capacities[] = {1, 2, 4, 4, 8};
  for (size_t i = 0; i < 5; ++i) {
    g.add(node());
    EXPECT_EQ(g.members.size(), capacities[i]) << "after " << i + 1 << " adds";
    EXPECT_EQ(g.length, i + 1);
  }
  OrbGroup three;
  for (int i = 0; i < 3; ++i) three.add(node());
  EXPECT_EQ(three.members[3], nullptr);
  EXPECT_EQ(three.getFirstNull(), 3);  // a capacity slot beyond length counts
}

// From a, b, c, a plain remove of b leaves a hole at index 1 and length at 3, and d then fills it.
// Removing a with the second argument true closes the gap instead, giving d, c and a length of 2.
// Since a is no longer a member, removing it again returns null, and it can take the place of c.
TEST(OrbGroup, AddingTwiceKeepsOneSlotAndEmptiedSlotIsRefilledFirst) {
  OrbGroup g;
  auto a = g.add(node()), b = g.add(node()), c = g.add(node());
  g.add(a);
  EXPECT_EQ(g.length, 3u);
  EXPECT_EQ(g.remove(b), b);
  EXPECT_EQ(g.length, 3u);
  EXPECT_EQ(g.getFirstNull(), 1);
  auto d = g.add(node());
  EXPECT_EQ(g.members[1], d);
  g.remove(a, true);
  EXPECT_EQ(g.length, 2u);
  EXPECT_EQ(g.members[0], d);
  EXPECT_EQ(g.remove(a), nullptr);
  EXPECT_EQ(g.replace(c, a), a);
  EXPECT_EQ(g.members[1], a);
}

// While there is room, recycle() makes new members, and the limit of 3 also caps the capacity.
// Once full, it hands out the existing ones in turn, even those still in use. A refused add still
// returns the object passed in, so the return value does not tell whether it was added.
TEST(OrbGroup, LimitedGroupStopsAndRecyclesInRotation) {
  OrbGroup g(3);
  const OrbClass type = OrbClass::of<OrbObject>();
  auto a = g.recycle(&type), b = g.recycle(&type), c = g.recycle(&type);
  EXPECT_EQ(g.members.size(), 3u);
  auto extra = node();
  EXPECT_EQ(g.add(extra), extra);
  EXPECT_EQ(g.length, 3u);  // not added
  // Full: members in rotation, existing or not.
  EXPECT_EQ(g.recycle(&type), a);
  EXPECT_EQ(g.recycle(&type), b);
  EXPECT_EQ(g.recycle(&type), c);
  EXPECT_EQ(g.recycle(&type), a);
  OrbGroup zero(1);
  // There is room but no member to reuse and no class to create one from, so the result is null.
  EXPECT_EQ(zero.recycle(), nullptr);
}

TEST(OrbGroup, UnlimitedRecycleReusesAMemberThatDoesNotExist) {
  OrbGroup g;
  auto a = g.recycle<OrbObject>();
  auto b = g.recycle<OrbObject>();
  EXPECT_NE(a, b);
  a->kill();
  EXPECT_EQ(g.recycle<OrbObject>(), a);
}

// An empty group answers -1, which keeps it apart from a group whose members simply do not match,
// which answers 0.
TEST(OrbGroup, Counting) {
  OrbGroup g;
  EXPECT_EQ(g.countLiving(), -1);
  EXPECT_EQ(g.countDead(), -1);
  auto a = g.add(node()), b = g.add(node());
  a->kill();
  b->kill();
  EXPECT_EQ(g.countLiving(), 0);
  EXPECT_EQ(g.countDead(), 2);
  b->revive();
  EXPECT_EQ(g.getFirstAlive(), b);
  EXPECT_EQ(g.getFirstDead(), a);
  EXPECT_EQ(g.getFirstAvailable(), a);
}

TEST(OrbGroup, KillKillsMembersButReviveOnlyTheGroup) {
  OrbGroup g;
  auto a = g.add(node());
  g.kill();
  EXPECT_FALSE(a->exists);
  EXPECT_FALSE(g.alive);
  g.revive();
  EXPECT_TRUE(g.exists);
  EXPECT_FALSE(a->exists);
}

// A member that adds another one to its group when it is updated.
class Spawner : public OrbBasic {
 public:
  // The group is held by reference and must outlive the spawner.
  explicit Spawner(OrbGroup& group) : group_(group) {}
  void update() override {
    ++updates;
    if (!spawned_) {
      spawned_ = true;
      child = std::make_shared<Spawner>(group_);
      // Stops the child from spawning in turn. As new members are updated in the same pass, the
      // chain would otherwise not end.
      child->spawned_ = true;
      group_.add(child);
    }
  }
  int updates = 0;
  std::shared_ptr<Spawner> child;

 private:
  OrbGroup& group_;
  bool spawned_ = false;
};

// The add makes the group grow from one slot to two while it is being updated, so the pass must
// take in slots filled since it began.
TEST(OrbGroup, MemberAddedDuringUpdateIsUpdatedInTheSamePass) {
  OrbGroup g;
  auto s = g.add(std::make_shared<Spawner>(g));
  g.update();
  ASSERT_NE(s->child, nullptr);
  EXPECT_EQ(s->child->updates, 1);
}

// Clearing active stops updates but not drawing, clearing visible does the reverse, and clearing
// exists stops both.
TEST(OrbGroup, UpdateAndDrawFollowTheFlags) {
  struct Probe : OrbBasic {
    int updates = 0;
    int draws = 0;
    void update() override { ++updates; }
    void draw() override { ++draws; }
  };
  struct Case {
    const char* name;
    bool active, visible, exists;
    int updates, draws;
  };
  const Case cases[] = {
      {"plain", true, true, true, 1, 1},
      {"inactive", false, true, true, 0, 1},
      {"hidden", true, false, true, 1, 0},
      {"gone", true, true, false, 0, 0},
  };
  OrbGroup g;
  std::vector<std::shared_ptr<Probe>> probes;
  for (const Case& c : cases) {
    auto p = std::make_shared<Probe>();
    p->active = c.active;
    p->visible = c.visible;
    p->exists = c.exists;
    g.add(p);
    probes.push_back(p);
  }
  // The counter is global and may hold counts from earlier updates. After the reset just "plain"
  // and "hidden" add to it.
  OrbBasic::_ACTIVECOUNT = 0;
  g.update();
  g.draw();
  EXPECT_EQ(OrbBasic::_ACTIVECOUNT, 2u);  // preUpdate counts the updated ones
  for (size_t i = 0; i < probes.size(); ++i) {
    EXPECT_EQ(probes[i]->updates, cases[i].updates) << cases[i].name;
    EXPECT_EQ(probes[i]->draws, cases[i].draws) << cases[i].name;
  }
}

// Compares by y with a fractional result, which truncates toward zero.
class FractionalSort : public OrbGroup {
 protected:
  // The casts are unchecked, so this group must hold nothing but OrbObjects.
  int32_t sortHandler(const OrbBasic& a, const OrbBasic& b) override {
    return int32_t((static_cast<const OrbObject&>(a).y - static_cast<const OrbObject&>(b).y) / 2);
  }
};

// Truncation makes a and b equal, but c still sorts before b, as (4 − 1) / 2 = 1.5 becomes 1.
// Without truncation b would come before a.
TEST(OrbGroup, SortUsesTheVirtualComparatorAndTruncatesFractions) {
  FractionalSort g;
  auto a = g.add(std::make_shared<OrbObject>(0, 5));
  auto b = g.add(std::make_shared<OrbObject>(0, 4));  // (5 − 4) / 2 = 0.5: equal
  auto c = g.add(std::make_shared<OrbObject>(0, 1));
  g.sort();
  EXPECT_EQ(g.members[0], c);
  EXPECT_EQ(g.members[1], a);  // stable: equal members keep their order
  EXPECT_EQ(g.members[2], b);
}

// Three members leave the fourth slot empty, and it must stay last even in descending order.
TEST(OrbGroup, DefaultSortByPropertyAndOrderWithEmptySlotsLast) {
  OrbGroup g;
  auto a = g.add(std::make_shared<OrbObject>(3, 0));
  auto b = g.add(std::make_shared<OrbObject>(1, 0));
  auto c = g.add(std::make_shared<OrbObject>(2, 0));
  g.sort("x", OrbGroup::DESCENDING);
  EXPECT_EQ(g.members[0], a);
  EXPECT_EQ(g.members[1], c);
  EXPECT_EQ(g.members[2], b);
  EXPECT_EQ(g.members[3], nullptr);
  g.sort("x");
  EXPECT_EQ(g.members[0], b);
}

TEST(OrbGroup, SetAllAndCallAllReachNestedGroups) {
  OrbGroup outer;
  auto inner = outer.add(std::make_shared<OrbGroup>());
  auto deep = inner->add(std::make_shared<OrbObject>());
  auto top = outer.add(std::make_shared<OrbObject>());
  outer.setAll("x", 7.0);
  EXPECT_EQ(deep->x, 7);
  EXPECT_EQ(top->x, 7);
  // The third argument turns recursion off: the inner group itself is changed, but not the object
  // inside it.
  outer.setAll("visible", false, false);
  EXPECT_FALSE(inner->visible);
  EXPECT_TRUE(deep->visible);
  outer.callAll("kill");
  EXPECT_FALSE(deep->alive);
  EXPECT_TRUE(inner->alive);            // recursed into, not killed itself
  outer.setAll("noSuchProperty", 1.0);  // ignored
}

TEST(OrbGroup, MaxSizeCutsAndDestroyEmpties) {
  OrbGroup g;
  for (int i = 0; i < 5; ++i) g.add(std::make_shared<OrbGroup>());
  // Holding the group here keeps it alive after the cut, so that its length can show that it was
  // destroyed and not merely dropped.
  auto cut = std::static_pointer_cast<OrbGroup>(g.members[4]);
  cut->add(node());
  g.maxSize(3);
  EXPECT_EQ(g.length, 3u);
  EXPECT_EQ(g.members.size(), 3u);
  EXPECT_EQ(cut->length, 0u);  // destroyed
  g.destroy();
  EXPECT_TRUE(g.members.empty());
}

// Three members occupy a capacity of four, so a pick that ranged over the capacity could return
// the empty slot. The fixed seed makes the 50 picks the same on every run.
TEST(OrbGroup, GetRandomStaysInRange) {
  OrbG::globalSeed = 0.3;
  OrbGroup g;
  for (int i = 0; i < 3; ++i) g.add(node());
  for (int i = 0; i < 50; ++i) {
    auto picked = g.getRandom();
    ASSERT_NE(picked, nullptr);
  }
  std::vector<int> empty;
  EXPECT_FALSE(OrbG::getRandom(empty).has_value());
  std::vector<int> v{1, 2, 3};
  // A count of zero makes no swaps, so the order stays as it was.
  OrbG::shuffle(v, 0);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
}

}  // namespace
