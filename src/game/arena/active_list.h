#pragma once
// The live members of one kind of pooled arena object, kept by the objects themselves as they
// are switched on and off (the autoplay bot reads them). Adding and removing cost O(1) and
// allocate nothing once the list has grown to the arena's size.
#include <vector>

template <class T>
class ActiveList {
  public:
    void Add(T* item, int& slot) {
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item, int& slot, int T::*slotMember) {
        if (slot >= 0 && slot < static_cast<int>(items_.size()) && items_[slot] == item) {
            items_[slot] = items_.back();
            items_[slot]->*slotMember = slot;
            items_.pop_back();
        }
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};
