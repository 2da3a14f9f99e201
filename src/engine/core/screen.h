#pragma once
// The size of the game view in pixels (the 9:16 area inside the window, or the headless frame).
namespace eng {

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    /// Set by the renderer when the window changes; tests set it directly.
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

  private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace eng
