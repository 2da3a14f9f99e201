#pragma once
// Finds installed font files through fontconfig, as the desktop's other programs do, so the
// game's fonts are found wherever the system keeps them. Without fontconfig in the build (or
// when it knows no such font) nothing is found and the caller falls back to a known path.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class FontFinder {
  public:
    /// The file of family in style ("Regular", "Black"...; empty: any), only when fontconfig
    /// has that family itself, not a stand-in for it.
    static std::optional<std::filesystem::path> Find(const std::string& family,
                                                     const std::string& style = {});
    /// The best file for text of language (an RFC 3066 tag, "zh-cn") that draws cp.
    static std::optional<std::filesystem::path> FindCovering(const std::string& language,
                                                             char32_t cp);
    /// Whether the build looks fonts up through fontconfig.
    static bool available();
    /// Starts reading fontconfig's configuration and font lists on a thread of their own
    /// (milliseconds of XML and caches), so that the first lookup, while the first screen is
    /// drawn, finds them read. Main thread; the first lookup waits for it to end.
    static void WarmUp();
};

}  // namespace eng
