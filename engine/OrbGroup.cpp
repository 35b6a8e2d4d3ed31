/*
 * Keeps a group's nodes in reusable slots and passes updates, draws, kills and property changes on
 * to them. add and recycle fill slots, remove empties or closes them, and the walks skip empty
 * ones. A walk stops at length but also tests members.size(), both read anew at each turn, because
 * a member's own code may change the array during the walk. Walks that take a shared_ptr copy of
 * the member keep it alive even if it is removed in its own call.
 */
#include "engine/OrbGroup.h"

#include <algorithm>

#include "engine/OrbG.h"

std::shared_ptr<OrbBasic> OrbGroup::add(const std::shared_ptr<OrbBasic>& node) {
  if (!node) return node;
  // A node already in the array keeps its slot, so it is not updated or drawn twice per walk.
  if (std::find(members.begin(), members.end(), node) != members.end()) return node;
  // Holes are filled before the array grows, so a newly added node may come before older ones.
  auto empty = std::find(members.begin(), members.end(), nullptr);
  if (empty != members.end()) {
    *empty = node;
    const auto i = uint32_t(empty - members.begin());
    // Filling slot 5 at length 5 makes length 6; filling a hole below length leaves it as it is.
    if (i >= length) length = i + 1;
    return node;
  }
  const size_t capacity = members.size();
  // Capacity 4 doubles to 8, but with a limit of 6 it grows to 6. At capacity 6 the node is handed
  // back without being stored.
  size_t grown = capacity * 2;
  if (_maxSize > 0) {
    if (capacity >= _maxSize) return node;
    if (grown > _maxSize) grown = _maxSize;
  }
  // Doubling an empty array still gives 0, so capacity + 1 makes room for the first node.
  members.resize(std::max(grown, capacity + 1));
  members[capacity] = node;
  length = uint32_t(capacity + 1);
  return node;
}

std::shared_ptr<OrbBasic> OrbGroup::recycle(const OrbClass* type) {
  if (_maxSize > 0) {
    // Until the limit is reached each call makes a new node; without a type there is nothing to
    // make.
    if (length < _maxSize) return type ? add(type->make()) : nullptr;
    // Once full, slots are handed out in rotation whatever their type or state: with a limit of 3
    // the calls give slots 0, 1, 2, 0. An empty slot gives null.
    const std::shared_ptr<OrbBasic> node = _marker < members.size() ? members[_marker] : nullptr;
    if (++_marker >= _maxSize) _marker = 0;
    return node;
  }
  // A reused node comes back with exists still false, so the caller has to bring it back to life.
  if (auto available = getFirstAvailable(type)) return available;
  return type ? add(type->make()) : nullptr;
}

int32_t OrbGroup::indexOf(const OrbBasic* node) const {
  // A null node is not looked for, so removing or replacing null cannot match an empty slot.
  for (uint32_t i = 0; i < length && i < members.size(); ++i)
    if (node != nullptr && members[i].get() == node) return int32_t(i);
  return -1;
}

std::shared_ptr<OrbBasic> OrbGroup::remove(const std::shared_ptr<OrbBasic>& node, bool splice) {
  const int32_t i = indexOf(node.get());
  if (i < 0) return nullptr;
  // Splicing shifts later members down one slot, so doing it during a walk can make the walk skip
  // one. Without it the indexes and length stay, and a later add can fill the hole.
  if (splice) {
    members.erase(members.begin() + i);
    --length;
  } else {
    members[size_t(i)] = nullptr;
  }
  return node;
}

std::shared_ptr<OrbBasic> OrbGroup::replace(const std::shared_ptr<OrbBasic>& oldNode,
                                            const std::shared_ptr<OrbBasic>& newNode) {
  const int32_t i = indexOf(oldNode.get());
  if (i < 0) return nullptr;
  members[size_t(i)] = newNode;
  return newNode;
}

void OrbGroup::sort(const std::string& index, int32_t order) {
  // Both settings are stored because sortHandler receives only the two nodes.
  _sortIndex = index;
  _sortOrder = order;
  // Empty slots go after every member and never reach the comparator; a stable merge sort
  // stays in bounds even with a comparator that is not a strict weak order.
  auto end = std::stable_partition(members.begin(), members.end(),
                                   [](const auto& m) { return m != nullptr; });
  std::stable_sort(members.begin(), end,
                   [this](const auto& a, const auto& b) { return sortHandler(*a, *b) < 0; });
}

int32_t OrbGroup::sortHandler(const OrbBasic& a, const OrbBasic& b) {
  if (!_sortIndex) return 0;
  const auto va = OrbDynamic::get(a, *_sortIndex);
  const auto vb = OrbDynamic::get(b, *_sortIndex);
  // A missing property or differing value types count as equal, so the stable sort keeps those two
  // in their present order.
  if (!va || !vb || va->index() != vb->index()) return 0;
  // With ASCENDING (−1), y 10 against y 20 gives −1 and puts a first; DESCENDING gives 1 and puts
  // b first.
  if (*va < *vb) return _sortOrder;
  if (*vb < *va) return -_sortOrder;
  return 0;
}

void OrbGroup::maxSize(uint32_t size) {
  _maxSize = size;
  if (_marker >= _maxSize) _marker = 0;
  // A limit of 0 means unlimited, so nothing is cut.
  if (_maxSize == 0 || members.size() <= _maxSize) return;
  // Members past the limit are destroyed, not just dropped: cutting 8 slots to 5 destroys those in
  // slots 5, 6 and 7.
  for (size_t i = _maxSize; i < members.size(); ++i)
    if (auto m = members[i]) m->destroy();
  members.resize(_maxSize);
  length = _maxSize;
}

void OrbGroup::setAll(const std::string& property, const OrbValue& value, bool recurse) {
  for (uint32_t i = 0; i < length && i < members.size(); ++i) {
    const std::shared_ptr<OrbBasic> m = members[i];
    if (!m) continue;
    auto* group = dynamic_cast<OrbGroup*>(m.get());
    // With recurse a nested group hands the value to its members and is not set itself; without it
    // the group takes the value like a plain node.
    if (group != nullptr && recurse)
      group->setAll(property, value, recurse);
    else
      OrbDynamic::set(*m, property, value);
  }
}

void OrbGroup::callAll(const std::string& method, bool recurse) {
  for (uint32_t i = 0; i < length && i < members.size(); ++i) {
    const std::shared_ptr<OrbBasic> m = members[i];
    if (!m) continue;
    auto* group = dynamic_cast<OrbGroup*>(m.get());
    // Nested groups are treated as in setAll: either their members get the call or the group does.
    if (group != nullptr && recurse)
      group->callAll(method, recurse);
    else
      OrbDynamic::call(*m, method);
  }
}

template <class Pred>
std::shared_ptr<OrbBasic> OrbGroup::firstWhere(Pred pred) const {
  for (uint32_t i = 0; i < length && i < members.size(); ++i)
    if (members[i] && pred(*members[i])) return members[i];
  return nullptr;
}

std::shared_ptr<OrbBasic> OrbGroup::getFirstAvailable(const OrbClass* type) const {
  return firstWhere(
      [type](const OrbBasic& m) { return !m.exists && (type == nullptr || type->isInstance(m)); });
}

int32_t OrbGroup::getFirstNull() const {
  // This searches the whole capacity, so the result can equal or exceed length: 3 members in 4
  // slots give 3.
  auto it = std::find(members.begin(), members.end(), nullptr);
  return it == members.end() ? -1 : int32_t(it - members.begin());
}

std::shared_ptr<OrbBasic> OrbGroup::getFirstExtant() const {
  return firstWhere([](const OrbBasic& m) { return m.exists; });
}

std::shared_ptr<OrbBasic> OrbGroup::getFirstAlive() const {
  return firstWhere([](const OrbBasic& m) { return m.exists && m.alive; });
}

std::shared_ptr<OrbBasic> OrbGroup::getFirstDead() const {
  return firstWhere([](const OrbBasic& m) { return !m.alive; });
}

int32_t OrbGroup::countLiving() const {
  // −1 means no members at all, while 0 means there are some but none is living.
  int32_t count = -1;
  for (uint32_t i = 0; i < length && i < members.size(); ++i) {
    if (!members[i]) continue;
    if (count < 0) count = 0;
    if (members[i]->exists && members[i]->alive) ++count;
  }
  return count;
}

int32_t OrbGroup::countDead() const {
  int32_t count = -1;
  for (uint32_t i = 0; i < length && i < members.size(); ++i) {
    if (!members[i]) continue;
    if (count < 0) count = 0;
    // Only alive is tested here, so a member that is alive but does not exist is in neither count.
    if (!members[i]->alive) ++count;
  }
  return count;
}

std::shared_ptr<OrbBasic> OrbGroup::getRandom(uint32_t start, uint32_t count) const {
  const auto picked = OrbG::getRandom(members, start, count == 0 ? length : count);
  return picked ? *picked : nullptr;
}

void OrbGroup::clear() {
  // Members are let go without being destroyed, and the size limit and rotation marker stay.
  members.clear();
  length = 0;
}

void OrbGroup::destroy() {
  for (uint32_t i = 0; i < length && i < members.size(); ++i) {
    const std::shared_ptr<OrbBasic> m = members[i];
    if (m) m->destroy();
  }
  members.clear();
  members.shrink_to_fit();
  length = 0;
  _sortIndex.reset();
}

void OrbGroup::update() {
  for (uint32_t i = 0; i < length && i < members.size(); ++i) {
    const std::shared_ptr<OrbBasic> m = members[i];
    if (!m || !m->exists || !m->active) continue;
    // Once begun, all three calls run, even if update clears exists. An OrbObject records its old
    // position in the first and moves in the last.
    m->preUpdate();
    m->update();
    m->postUpdate();
  }
}

void OrbGroup::draw() {
  for (uint32_t i = 0; i < length && i < members.size(); ++i) {
    const std::shared_ptr<OrbBasic> m = members[i];
    // active is not tested, so a member that is no longer updated can still be drawn.
    if (m && m->exists && m->visible) m->draw();
  }
}

void OrbGroup::kill() {
  for (uint32_t i = 0; i < length && i < members.size(); ++i)
    if (members[i] && members[i]->exists) members[i]->kill();
  OrbBasic::kill();
}
