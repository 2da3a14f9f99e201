#pragma once
// Extra room between the letters of the text beside it: every character of a line after the
// first moves right by _textSpacing for each character before it. The line is laid out with
// that room, so it wraps and aligns as it shows.
#include "engine/scene/component.h"

class TextSpacing : public eng::Component {
    ORB_COMPONENT(TextSpacing)
  public:
    void Fields(eng::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    /// Changes the spacing (and the text's layout while enabled).
    void SetSpacing(float spacing);

    float _textSpacing = 1;
};
