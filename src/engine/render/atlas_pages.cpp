/*
 * Turns a JSON table of pages and picture areas into textures that are parts of shared page
 * textures. The constructor checks the table once, so a stored spot always names an existing page
 * and an area inside it. Find loads a page on first need and keeps only a weak reference, so a
 * page no one holds any more is read again later. A page that fails to load loses its file name,
 * which from then on marks it as unusable.
 */
#include "engine/render/atlas_pages.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"

namespace eng {

namespace {

// Whether an area lies on a page of w x h (compared without adding, so that no size in the
// table can overflow into a yes).
bool Inside(const PixelArea& a, int w, int h, bool mayBeEmpty) {
    const int least = mayBeEmpty ? 0 : 1;
    // The checks of x and y come first, so w - a.x and h - a.y are not negative when compared: on
    // a page 100 wide, x 90 with width 20 fails, as 20 > 10.
    return a.x >= 0 && a.y >= 0 && a.w >= least && a.h >= least && a.x <= w && a.y <= h &&
           a.w <= w - a.x && a.h <= h - a.y;
}

}  // namespace

AtlasPages::AtlasPages(const std::string& tableText) {
    // With exceptions off, text that is no JSON gives a discarded value, which is_object() refuses
    // below.
    const auto data = nlohmann::json::parse(tableText, nullptr, false);
    if (!data.is_object() || !data.contains("pages") || !data["pages"].is_array() ||
        !data.contains("pictures") || !data["pictures"].is_object()) {
        Log::Error("Atlas/atlas.json: not an atlas table; pictures load on their own");
        return;
    }
    for (const auto& p : data["pages"]) {
        Page page;
        if (p.is_object() && p.contains("file") && p["file"].is_string() && p.contains("width") &&
            p["width"].is_number_integer() && p.contains("height") &&
            p["height"].is_number_integer()) {
            page.file = p["file"].get<std::string>();
            page.w = p["width"].get<int>();
            page.h = p["height"].get<int>();
            const auto& r = p.contains("room") ? p["room"] : nlohmann::json();
            if (r.is_array() && r.size() == 4 && std::all_of(r.begin(), r.end(), [](const auto& n) {
                    return n.is_number_integer();
                })) {
                page.room = {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
                const PixelArea& a = page.room;
                if (!Inside(a, page.w, page.h, true)) page.room = {};
            }
        }
        if (!Paths::SafeResourceName(page.file) || page.w <= 0 || page.h <= 0) {
            Log::Error("Atlas/atlas.json: a page without a safe file and size; left out");
            page = {};
        }
        // A refused page is still added, empty, because pictures name pages by position: if page 0
        // is refused, a picture on page 1 must still find pages_[1].
        pages_.push_back(std::move(page));
    }
    for (const auto& [name, v] : data["pictures"].items()) {
        int n[5] = {};
        bool ok = v.is_array() && v.size() == 5;
        for (size_t i = 0; ok && i < 5; ++i) {
            ok = v[i].is_number_integer();
            if (ok) n[i] = v[i].get<int>();
        }
        const PixelArea area{n[1], n[2], n[3], n[4]};
        // The page number is checked before it indexes pages_, and the page's size is used only
        // once its file name shows that it was accepted.
        ok = ok && n[0] >= 0 && static_cast<size_t>(n[0]) < pages_.size() &&
             !pages_[n[0]].file.empty() && Inside(area, pages_[n[0]].w, pages_[n[0]].h, false);
        if (!ok) {
            Log::Error("Atlas/atlas.json: \"" + name +
                       "\" is not [page, x, y, w, h] inside a page; it loads on its own");
            continue;
        }
        spots_.emplace(name, Spot{static_cast<size_t>(n[0]), area});
    }
}

AtlasPages& AtlasPages::Shipped() {
    ORB_KEPT_ACROSS_RESETS("the shipped atlas pages, read once");
    static AtlasPages* shipped = [] {
        const auto text = Paths::ReadFile(Paths::ResourceDir() / "Atlas/atlas.json");
        if (!text) Log::Warning("no Atlas/atlas.json: pictures load on their own");
        // The object is never deleted, so the reference stays valid until the process ends.
        return new AtlasPages(text ? *text : std::string("{}"));
    }();
    return *shipped;
}

std::vector<AtlasPages::Room> AtlasPages::Rooms() const {
    std::vector<Room> rooms;
    for (const Page& page : pages_)
        if (auto picture = page.loaded.lock(); picture && page.room.w > 0 && page.room.h > 0)
            rooms.push_back({std::move(picture), page.room});
    return rooms;
}

std::string AtlasPages::PageFile(const std::string& path) const {
    const auto it = spots_.find(path);
    return it == spots_.end() ? std::string() : pages_[it->second.page].file;
}

std::shared_ptr<Texture> AtlasPages::Find(const std::string& path) {
    const auto it = spots_.find(path);
    if (it == spots_.end()) return nullptr;
    Page& page = pages_[it->second.page];
    if (page.file.empty()) return nullptr;  // could not be read before
    std::shared_ptr<Texture> picture = page.loaded.lock();
    if (!picture) {
        picture = Texture::LoadFile((Paths::ResourceDir() / page.file).string());
        if (!picture || picture->width() != page.w || picture->height() != page.h) {
            Log::Error("atlas page " + page.file + " is missing or not of its size; its " +
                       "pictures load on their own");
            // Later calls for any picture on this page return null at once, without another read
            // or log entry.
            page.file.clear();
            return nullptr;
        }
        page.loaded = picture;
    }
    // Named after its own file, as a picture read from it would be.
    const std::string file = (Paths::ResourceDir() / (path + ".png")).string();
    auto part = std::make_shared<Texture>(picture, it->second.area, file);
    part->SetSource(file);
    return part;
}

}  // namespace eng
