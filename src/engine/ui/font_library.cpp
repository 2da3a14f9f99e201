#include "engine/ui/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/ui/font_finder.h"

namespace eng {

namespace {

// Where Debian's font packages put them, when fontconfig does not say.
constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF";
constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The folder of Roboto's weights: where fontconfig has Roboto Regular, if its other weights sit
// beside it under the names the game opens.
std::filesystem::path RobotoDir() {
    if (auto regular = FontFinder::Find("Roboto", "Regular")) {
        const auto dir = regular->parent_path();
        if (regular->filename() == "Roboto-Regular.ttf" &&
            std::filesystem::is_regular_file(dir / "Roboto-Black.ttf"))
            return dir;
    }
    return kDefaultFontDir;
}

// A font for Chinese text: WenQuanYi Micro Hei, else whatever fontconfig finds for Chinese.
std::filesystem::path ChineseFont() {
    if (auto file = FontFinder::Find("WenQuanYi Micro Hei")) return *file;
    if (auto file = FontFinder::FindCovering("zh-cn", U'\u4E2D')) return *file;
    return kDefaultFallback;
}

// A measured width: by font and text, looked up without copying the text.
struct WidthKey {
    TTF_Font* font;
    std::string text;
};
struct WidthKeyView {
    TTF_Font* font;
    std::string_view text;
};
struct WidthOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (a.font != b.font) return std::less<TTF_Font*>()(a.font, b.font);
        return std::string_view(a.text) < std::string_view(b.text);
    }
};
// Enough for every word of a few screens; past it the widths are measured afresh.
constexpr size_t kMaxWidths = 4096;

struct FontState {
    std::filesystem::path dir;
    std::filesystem::path fallback;
    bool ttfTried = false, ttfOk = false;
    std::map<std::tuple<int, int, int>, TTF_Font*> open;  // (style or -1, size, outline)
    std::set<std::string> reported;
    std::map<WidthKey, int, WidthOrder> widths;
};

FontState& State() {
    ORB_KEPT_ACROSS_RESETS("the fonts, loaded once");
    static FontState s = [] {
        FontState st;
        const char* dir = std::getenv("ORB_FONT_DIR");
        const char* cjk = std::getenv("ORB_CJK_FONT");
        st.dir = dir && *dir ? std::filesystem::path(dir) : RobotoDir();
        st.fallback = cjk && *cjk ? std::filesystem::path(cjk) : ChineseFont();
        return st;
    }();
    return s;
}

// Tries to start SDL_ttf once; a failure stays for good, since Clear does not reset it.
bool EnsureTtf() {
    FontState& s = State();
    if (!s.ttfTried) {
        s.ttfTried = true;
        s.ttfOk = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!s.ttfOk) Log::Error(std::string("text drawing unavailable: ") + TTF_GetError());
    }
    return s.ttfOk;
}

/// The font of a style (key: its number) or the fallback (key -1); its file's path is only
/// made for a font not open yet (text asks for fonts many times a frame).
TTF_Font* Open(int key, int pixelSize, int outlinePx) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outlinePx = std::clamp(outlinePx, 0, 128);
    FontState& s = State();
    auto id = std::make_tuple(key, pixelSize, outlinePx);
    if (auto it = s.open.find(id); it != s.open.end()) return it->second;
    const std::filesystem::path file =
        key < 0 ? s.fallback : FontLibrary::FontFile(static_cast<FontStyle>(key));
    TTF_Font* font = EnsureTtf() ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
    if (!font && s.reported.insert(file.string()).second) {
        Log::Error("font not found: " + file.string() +
                   " (install fonts-roboto-unhinted and fonts-wqy-microhei, "
                   "or set ORB_FONT_DIR / ORB_CJK_FONT)");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Set once: changing a font's outline throws away every glyph it has rendered.
    if (font && outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
    s.open.emplace(id, font);
    return font;
}

}  // namespace

std::filesystem::path FontLibrary::FontFile(FontStyle style) {
    // In the order of FontStyle, whose value is the index.
    const char* names[] = {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf",
                           "Roboto-Black.ttf"};
    return State().dir / names[static_cast<int>(style)];
}

std::filesystem::path FontLibrary::FallbackFile() {
    return State().fallback;
}

TTF_Font* FontLibrary::Get(FontStyle style, int pixelSize, int outlinePx) {
    return Open(static_cast<int>(style), pixelSize, outlinePx);
}

TTF_Font* FontLibrary::Fallback(int pixelSize, int outlinePx) {
    return Open(-1, pixelSize, outlinePx);
}

int FontLibrary::TextWidth(TTF_Font* font, const std::string& text) {
    if (!font) return -1;
    auto& widths = State().widths;
    if (auto it = widths.find(WidthKeyView{font, text}); it != widths.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return -1;
    if (widths.size() >= kMaxWidths) widths.clear();
    widths.emplace(WidthKey{font, text}, w);
    return w;
}

bool FontLibrary::Has(FontStyle style, int pixelSize, char32_t cp) {
    if (cp < 0x250) return true;  // Latin is always in Roboto
    TTF_Font* f = Get(style, pixelSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp));
}

// Clears first because entries carry no path: an old font would otherwise still be found under its
// style and size.
void FontLibrary::SetFontDir(std::filesystem::path dir) {
    Clear();
    State().dir = std::move(dir);
}

void FontLibrary::SetFallbackFont(std::filesystem::path file) {
    Clear();
    State().fallback = std::move(file);
}

void FontLibrary::Clear() {
    for (auto& [id, font] : State().open) {
        if (font) TTF_CloseFont(font);
    }
    State().open.clear();
    State().reported.clear();
    State().widths.clear();
}

// Any other name, an empty one or "Bold" included, gives Regular.
FontStyle FontLibrary::StyleFromName(std::string_view name) {
    if (name == "medium") return FontStyle::Medium;
    if (name == "bold") return FontStyle::Bold;
    if (name == "black") return FontStyle::Black;
    return FontStyle::Regular;
}

}  // namespace eng
