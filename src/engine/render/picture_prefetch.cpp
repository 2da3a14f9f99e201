/*
 * Reads scene and template data for the sprites they name and starts decoding the files behind
 * them. Visit walks an object depth first, its template before its own components and then its
 * child objects, and gathers names in a list shared by the whole walk. Start turns those names
 * into files, passing over the ones it cannot use.
 */
#include "engine/render/picture_prefetch.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/core/paths.h"
#include "engine/render/atlas_pages.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_builder.h"

namespace eng {

namespace {

using nlohmann::json;

void Visit(const json& object, int depth, std::vector<std::string>& out) {
    // The depth also grows through templates, so one that uses itself ends here instead of
    // recursing forever.
    if (!object.is_object() || depth > kMaxObjectDepth) return;
    // An inactive object drops out with everything below it; a missing or non-boolean "active"
    // counts as active.
    if (auto it = object.find("active"); it != object.end() && it->is_boolean() && !*it) return;
    if (auto it = object.find("template"); it != object.end() && it->is_string()) {
        if (const json* base = Templates::Data(it->get<std::string>())) {
            // The template's sprites are added to the object's own, even where the object names
            // another.
            Visit(*base, depth + 1, out);
        }
    }
    if (auto it = object.find("components"); it != object.end() && it->is_array()) {
        for (const json& c : *it) {
            if (!c.is_object()) continue;
            if (auto on = c.find("enabled"); on != c.end() && on->is_boolean() && !*on) continue;
            auto sprite = c.find("sprite");
            if (sprite == c.end() || !sprite->is_string()) continue;
            const std::string path = sprite->get<std::string>();
            // A linear search keeps the order in which the pictures are met.
            if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end())
                out.push_back(path);
        }
    }
    for (const char* list : {"children", "objects"}) {
        if (auto it = object.find(list); it != object.end() && it->is_array())
            for (const json& child : *it) Visit(child, depth + 1, out);
    }
}

}  // namespace

std::vector<std::string> PicturePrefetch::PicturesOf(const std::vector<std::string>& templates) {
    std::vector<std::string> pictures;
    for (const std::string& path : templates)
        if (const json* data = Templates::Data(path)) Visit(*data, 0, pictures);
    return pictures;
}

std::vector<std::string> PicturePrefetch::Start(const std::vector<std::string>& templates,
                                                bool gpu) {
    std::vector<std::string> files;
    for (const std::string& picture : PicturesOf(templates)) {
        if (!Paths::SafeResourceName(picture)) continue;
        // The same file names as the loads will use, so that they find the decodes.
        const std::string page = gpu ? AtlasPages::Shipped().PageFile(picture) : std::string();
        const std::filesystem::path file =
            Paths::ResourceDir() / (page.empty() ? picture + ".png" : page);
        // With an error code the check does not throw; a file that cannot be examined is skipped.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // Pictures on the same atlas page lead to one file, which is started once.
        if (std::find(files.begin(), files.end(), file.string()) != files.end()) continue;
        files.push_back(file.string());
        Texture::Prefetch(files.back());
    }
    return files;
}

}  // namespace eng
