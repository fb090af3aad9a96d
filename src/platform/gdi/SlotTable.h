#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Owns objects behind slot-plus-generation handles. Slot 0 is never used and
// generations start at 1, so a default handle, a stale handle and a handle
// value made up from a small number never resolve.
template <class T>
class SlotTable {
 public:
  // Returns (slot, generation) of the stored object.
  std::pair<std::uint32_t, std::uint32_t> Add(std::unique_ptr<T> object) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slots_.push_back({});
      slot = static_cast<std::uint32_t>(slots_.size() - 1);
      if (slot == 0) {
        slots_.push_back({});
        slot = 1;
      }
    }
    Entry& e = slots_[slot];
    e.generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
    e.object = std::move(object);
    return {slot, e.generation};
  }

  T* Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot == 0 || slot >= slots_.size()) {
      return nullptr;
    }
    const Entry& e = slots_[slot];
    return e.generation == generation ? e.object.get() : nullptr;
  }

  // Destroys the object; the slot's handle becomes stale.
  std::unique_ptr<T> Remove(std::uint32_t slot, std::uint32_t generation) {
    if (Find(slot, generation) == nullptr) {
      return nullptr;
    }
    Entry& e = slots_[slot];
    std::unique_ptr<T> object = std::move(e.object);
    // Bumping the generation at removal as well makes the old handle stale
    // even before the slot is reused.
    e.generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
    free_.push_back(slot);
    return object;
  }

 private:
  struct Entry {
    std::uint32_t generation = 0;
    std::unique_ptr<T> object;
  };
  std::vector<Entry> slots_;
  std::vector<std::uint32_t> free_;
};
