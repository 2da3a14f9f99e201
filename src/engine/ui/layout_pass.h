#pragma once
// Runs the content-size fitters and the layout groups before each UI pass: fitters from the
// innermost outwards (a list's size is known before its parent's), then groups from the
// outermost inwards (a row is placed before its items are). Allocates nothing once its lists
// have grown to the scene's size.
namespace eng {

class LayoutPass {
  public:
    /// Lays out every enabled fitter and group now.
    static void Run();
};

}  // namespace eng
