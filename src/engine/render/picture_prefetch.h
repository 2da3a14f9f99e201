#pragma once
// The pictures the first screen will show, decoded while the window opens: read from its scene
// and template files (the "sprite" of every enabled component of an object that starts active,
// through the templates it uses) and started on the picture workers, each from the file the
// renderer will draw it from (its atlas page on a GPU). The loads that follow take the decodes
// over; what none takes is let go after the first frame shown (App).
#include <string>
#include <vector>

namespace eng {

class PicturePrefetch {
  public:
    /// Starts the decodes of the pictures of these scenes and templates ("scenes/Loading",
    /// "UI/Splash"); the files started.
    static std::vector<std::string> Start(const std::vector<std::string>& templates, bool gpu);
    /// The pictures they show, in the order they are met, each once.
    static std::vector<std::string> PicturesOf(const std::vector<std::string>& templates);
};

}  // namespace eng
