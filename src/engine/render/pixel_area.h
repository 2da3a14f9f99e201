#pragma once
// A rectangle of pixels (of a picture, a page, a decode).

namespace eng {

struct PixelArea {
    int x = 0, y = 0, w = 0, h = 0;
};

}  // namespace eng
