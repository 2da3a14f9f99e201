#pragma once
// A list of callbacks a widget raises (a button's click, an input field's end of edit).
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
  public:
    using Callback = std::function<void(Args...)>;
    void AddListener(Callback cb) { listeners_.push_back(std::move(cb)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) {
        // A listener may add or clear listeners: call a copy.
        auto copy = listeners_;
        for (auto& cb : copy) {
            if (cb) cb(args...);
        }
    }

  private:
    std::vector<Callback> listeners_;
};

}  // namespace eng
