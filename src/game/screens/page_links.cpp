/*
 * Keeps one cached set of links for the whole program. Get fills the cache through Reload, which
 * starts from the built-in defaults and lets the data folder's file win over the shipped one,
 * member by member.
 */
#include "game/screens/page_links.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"

namespace {

// Empty means not read yet. As a function-local static it is built on the first call, whatever
// order the source files initialise in.
std::optional<PageLinks>& Current() {
    static std::optional<PageLinks> links;
    return links;
}

}  // namespace

bool PageLinks::Apply(const std::string& text, const std::string& source) {
    // The false turns exceptions off: broken text gives a discarded value, which fails the object
    // test just as an array does.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) {
        eng::Log::Error(source + ": page links must be a JSON object; ignored");
        return false;
    }
    for (auto [name, field] :
         {std::pair{"termsOfUse", &termsOfUse}, std::pair{"privacy", &privacy},
          std::pair{"service", &service}, std::pair{"storePage", &storePage}}) {
        auto it = data.find(name);
        if (it == data.end()) continue;
        // Each member stands alone: {"privacy": 5, "service": "x"} keeps the old privacy, sets
        // service to x and still returns true.
        if (!it->is_string()) {
            eng::Log::Error(source + ": \"" + name + "\" must be a text; ignored");
            continue;
        }
        *field = it->get<std::string>();
    }
    return true;
}

// Read again on the next use.
ORB_REGISTER_RESET(ResetStage::State, "PageLinks", [] { Current().reset(); });

void PageLinks::Reload() {
    PageLinks links;
    if (auto text = eng::Paths::ReadFile(eng::Paths::ResourceDir() / "page_links.json")) {
        links.Apply(*text, "page_links.json");
    }
    if (auto text = eng::Paths::ReadFile(eng::Paths::DataDir() / "page_links.json")) {
        links.Apply(*text, (eng::Paths::DataDir() / "page_links.json").string());
    }
    Current() = links;
}

// The reference points into the cache, so do not keep it past a reset, which destroys the object.
const PageLinks& PageLinks::Get() {
    if (!Current()) Reload();
    return *Current();
}
