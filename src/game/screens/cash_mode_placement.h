#pragma once
// Moves and resizes its rectangle while the cash-reward programme is on, so a widget makes room
// for the cash widgets that appear then (the home screen's logo beside the cash balance and
// CASH OUT). Read once, on the first frame, as the home screen shows those widgets.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

class CashModePlacement : public eng::Component {
    ORB_COMPONENT(CashModePlacement)
  public:
    /// The rectangle's anchored position and size with the programme on.
    eng::Vec2 position{};
    eng::Vec2 size{100, 100};

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
};
