/*
 * Asks fontconfig for the closest font and keeps the answer only if it passes a test. Find and
 * FindCovering each build a pattern and give Match a test of their own, by family name or by
 * character. WarmUp may load the configuration on a thread beforehand; Match joins that thread
 * before it starts its lookup. Builds without fontconfig get stubs that find nothing.
 */
#include "engine/ui/font_finder.h"

#if ORB_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <thread>

#include "engine/core/process_state.h"
#endif

namespace eng {

#if ORB_HAVE_FONTCONFIG
namespace {

// The warm-up's thread, joined by the first lookup (or at exit).
struct WarmUpThread {
    std::thread thread;
    // Destroying a std::thread that is still joinable ends the process, so it is joined here if no
    // lookup did so.
    ~WarmUpThread() { Join(); }
    void Join() {
        if (thread.joinable()) thread.join();
    }
};

WarmUpThread& Warming() {
    ORB_KEPT_ACROSS_RESETS("fontconfig is set up once a process; the thread ends after that");
    static WarmUpThread warming;
    return warming;
}

// The file of the best match of pattern, if accept takes it.
template <typename Accept>
std::optional<std::filesystem::path> Match(FcPattern* pattern, Accept accept) {
    Warming().Join();
    // Match owns the pattern and destroys it on every path. FcInit returns at once if the
    // configuration is already loaded.
    if (!pattern || !FcInit()) {
        if (pattern) FcPatternDestroy(pattern);
        return std::nullopt;
    }
    // FcFontMatch expects both substitutions to have been applied to the pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<std::filesystem::path> found;
    FcChar8* file = nullptr;
    // The file string belongs to match, so it is copied into a path before match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && accept(match))
        found = std::filesystem::path(reinterpret_cast<const char*>(file));
    if (match) FcPatternDestroy(match);
    // The font lists can name a file that has since been removed.
    if (found && !std::filesystem::is_regular_file(*found)) found.reset();
    return found;
}

}  // namespace

std::optional<std::filesystem::path> FontFinder::Find(const std::string& family,
                                                      const std::string& style) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // fontconfig always answers with something: only the family asked for counts.
    return Match(pattern, [&](FcPattern* match) {
        FcChar8* name = nullptr;
        // A font can carry several family names, for instance in different languages, so each is
        // compared, ignoring case.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
        }
        return false;
    });
}

std::optional<std::filesystem::path> FontFinder::FindCovering(const std::string& language,
                                                              char32_t cp) {
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    // The pattern holds its own copy of the language set.
    FcLangSetDestroy(langs);
    return Match(pattern, [cp](FcPattern* match) {
        FcCharSet* chars = nullptr;
        return FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
               FcCharSetHasChar(chars, static_cast<FcChar32>(cp));
    });
}

bool FontFinder::available() {
    return true;
}

void FontFinder::WarmUp() {
    WarmUpThread& warming = Warming();
    // A thread that has finished but was not joined still counts as joinable, so a repeated call
    // before the first lookup starts nothing.
    if (warming.thread.joinable()) return;
    warming.thread = std::thread([] { FcInit(); });
}
#else
std::optional<std::filesystem::path> FontFinder::Find(const std::string&, const std::string&) {
    return std::nullopt;
}
std::optional<std::filesystem::path> FontFinder::FindCovering(const std::string&, char32_t) {
    return std::nullopt;
}
bool FontFinder::available() {
    return false;
}
void FontFinder::WarmUp() {}
#endif

}  // namespace eng
