#pragma once
// A push button: a click (press and release over it) while interactable raises onClick, and
// sends the messages named in the template to their objects.
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Selectable {
    ORB_COMPONENT(Button)
  public:
    UiEvent<> onClick;

    void Fields(FieldVisitor& v) override;
    unsigned HandledEvents() const override { return Selectable::HandledEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& data) override;

  protected:
    /// The standard behaviour: raise the click when interactable.
    void Press();

  private:
    // Template-bound clicks: clickMessages[i] is sent to clickTargets[i].
    std::vector<GameObject*> clickTargets_;
    std::vector<std::string> clickMessages_;
};

}  // namespace eng
