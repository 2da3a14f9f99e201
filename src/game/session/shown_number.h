#pragma once
// The number a label was last given, so a text refreshed every frame or step is rebuilt only
// when its number (or the label) changed, and a steady screen allocates nothing.
#include <cstdint>

namespace eng {
class Text;
}

class ShownNumber {
  public:
    /// True, remembering both, when the label or the value differ from the last call.
    bool Changed(const eng::Text* label, int64_t value) {
        if (known_ && label == label_ && value == value_) return false;
        known_ = true;
        label_ = label;
        value_ = value;
        return true;
    }
    /// The label was written by other code: the next Changed is true.
    void Forget() { known_ = false; }

  private:
    bool known_ = false;
    const eng::Text* label_ = nullptr;
    int64_t value_ = 0;
};
