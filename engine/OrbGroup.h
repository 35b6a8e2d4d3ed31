#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/OrbBasic.h"
#include "engine/OrbClass.h"
#include "engine/OrbDynamic.h"

// An ordered list of slots holding nodes. Updates and draws visit slots 0..length−1 in order,
// reading length anew before each member; the slot array's size is its capacity (0, 1, 2, 4 …,
// or up to maxSize for a limited group). Destroying the group destroys its members.
class OrbGroup : public OrbBasic {
 public:
  static constexpr int32_t ASCENDING = -1;
  static constexpr int32_t DESCENDING = 1;

  explicit OrbGroup(uint32_t maxSize = 0) : _maxSize(maxSize) {}

  // Slots; an empty slot is none. members.size() is the capacity.
  std::vector<std::shared_ptr<OrbBasic>> members;
  uint32_t length = 0;

  // Returns the node, whether or not a full limited group could take it.
  std::shared_ptr<OrbBasic> add(const std::shared_ptr<OrbBasic>& node);
  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> node) {
    add(std::shared_ptr<OrbBasic>(node));
    return node;
  }
  std::shared_ptr<OrbBasic> recycle(const OrbClass* type = nullptr);
  template <class T>
  std::shared_ptr<T> recycle() {
    const OrbClass type = OrbClass::of<T>();
    return std::dynamic_pointer_cast<T>(recycle(&type));
  }
  std::shared_ptr<OrbBasic> remove(const std::shared_ptr<OrbBasic>& node, bool splice = false);
  std::shared_ptr<OrbBasic> replace(const std::shared_ptr<OrbBasic>& oldNode,
                                    const std::shared_ptr<OrbBasic>& newNode);
  void sort(const std::string& index = "y", int32_t order = ASCENDING);

  uint32_t maxSize() const { return _maxSize; }
  void maxSize(uint32_t size);

  void setAll(const std::string& property, const OrbValue& value, bool recurse = true);
  void callAll(const std::string& method, bool recurse = true);

  std::shared_ptr<OrbBasic> getFirstAvailable(const OrbClass* type = nullptr) const;
  int32_t getFirstNull() const;
  std::shared_ptr<OrbBasic> getFirstExtant() const;
  std::shared_ptr<OrbBasic> getFirstAlive() const;
  std::shared_ptr<OrbBasic> getFirstDead() const;
  int32_t countLiving() const;
  int32_t countDead() const;
  std::shared_ptr<OrbBasic> getRandom(uint32_t start = 0, uint32_t count = 0) const;
  void clear();

  void destroy() override;
  void preUpdate() override {}
  void update() override;
  void draw() override;
  void kill() override;

 protected:
  // Negative puts a first, positive b first, 0 calls them equal. The default compares the
  // members' property named by sort's index.
  virtual int32_t sortHandler(const OrbBasic& a, const OrbBasic& b);

  uint32_t _maxSize;
  uint32_t _marker = 0;
  std::optional<std::string> _sortIndex;
  int32_t _sortOrder = ASCENDING;

 private:
  // Slot of the node below length, or −1.
  int32_t indexOf(const OrbBasic* node) const;
  template <class Pred>
  std::shared_ptr<OrbBasic> firstWhere(Pred pred) const;
};
