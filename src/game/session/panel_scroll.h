#pragma once
// What the home screen's older shop panels share: the horizontal world position of their
// scrolled list's container, which decides the centred item.
namespace eng {
class RectTransform;
}

namespace PanelScroll {

/// The world x of the rectangle's pivot (its screen position through the main camera), as of
/// a UI pass made now; 0 when there is no camera.
float WorldX(eng::RectTransform* content);

}  // namespace PanelScroll
