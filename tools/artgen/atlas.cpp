#include "atlas.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "art_output.h"
#include "canvas.h"

namespace artgen {

namespace fs = std::filesystem;

std::vector<int> packAtlas(std::vector<AtlasSpot>& spots) {
    std::vector<size_t> order(spots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first (then widest, then by name: the same layout on every build).
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const AtlasSpot &l = spots[a], &r = spots[b];
        if (l.h != r.h) return l.h > r.h;
        if (l.w != r.w) return l.w > r.w;
        return l.name < r.name;
    });
    std::vector<int> heights;
    int x = 0, rowY = 0, rowH = 0;
    for (size_t i : order) {
        AtlasSpot& s = spots[i];
        const int w = s.w + 2 * kAtlasBleed, h = s.h + 2 * kAtlasBleed;
        if (w > kAtlasPageWidth || h > kAtlasPageHeight || s.w <= 0 || s.h <= 0) {
            s.page = -1;
            continue;
        }
        if (heights.empty()) heights.push_back(0);
        if (x + w > kAtlasPageWidth) {  // next row
            rowY += rowH;
            x = 0;
            rowH = 0;
        }
        if (rowY + h > kAtlasPageHeight) {  // next page
            heights.push_back(0);
            x = rowY = rowH = 0;
        }
        s.page = static_cast<int>(heights.size()) - 1;
        s.x = x + kAtlasBleed;
        s.y = rowY + kAtlasBleed;
        x += w;
        rowH = std::max(rowH, h);
        heights.back() = std::max(heights.back(), rowY + rowH);
    }
    return heights;
}

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

/// Copies the picture's pixels (premultiplied, as cairo holds them: written out they give the
/// file's own values again) with its edge repeated kAtlasBleed pixels outward.
void place(cairo_surface_t* page, cairo_surface_t* picture, const AtlasSpot& s) {
    const int stride = cairo_image_surface_get_stride(page);
    const int from = cairo_image_surface_get_stride(picture);
    auto* dst = cairo_image_surface_get_data(page);
    const auto* src = cairo_image_surface_get_data(picture);
    for (int y = -kAtlasBleed; y < s.h + kAtlasBleed; ++y) {
        const int sy = std::clamp(y, 0, s.h - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(sy) * from);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(s.y + y) * stride) + s.x;
        for (int x = -kAtlasBleed; x < s.w + kAtlasBleed; ++x)
            out[x] = row[std::clamp(x, 0, s.w - 1)];
    }
}

// The pictures drawn every frame of a busy scene: on a GPU renderer they then share a texture.
struct Family {
    const char* name;
    std::vector<std::string> folders;
    int largest;    // pictures with a larger side stay on their own
    bool textRoom;  // pages as tall as they may be: the room below the pictures takes text
};

bool inFamily(const Family& f, const std::string& file) {
    return std::any_of(f.folders.begin(), f.folders.end(),
                       [&](const std::string& dir) { return file.rfind(dir, 0) == 0; });
}

}  // namespace

void writeAtlases(ArtOutput& out, const fs::path& root) {
    const Family families[] = {
        // The arena's numbers are drawn between its balls: they go onto the arena's page.
        {"arena", {"Balls/", "Bullets/", "Cannons/", "Arena/"}, 512, true},
        {"ui", {"UI/"}, 256, false},
    };
    const std::vector<std::string> written = out.written();
    nlohmann::ordered_json table = {{"bleed", kAtlasBleed}};
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    nlohmann::ordered_json pictures = nlohmann::ordered_json::object();
    int pageCount = 0;
    for (const Family& family : families) {
        std::vector<AtlasSpot> spots;
        std::vector<Surface> loaded;
        for (const std::string& file : written) {
            if (!inFamily(family, file) || file.size() < 4 ||
                file.compare(file.size() - 4, 4, ".png") != 0)
                continue;
            Surface s(cairo_image_surface_create_from_png((root / file).c_str()));
            // Only pictures with transparency: opaque ones draw unblended on their own.
            if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS ||
                cairo_image_surface_get_format(s.get()) != CAIRO_FORMAT_ARGB32)
                continue;
            const int w = cairo_image_surface_get_width(s.get());
            const int h = cairo_image_surface_get_height(s.get());
            if (std::max(w, h) > family.largest) continue;
            spots.push_back({file.substr(0, file.size() - 4), w, h});
            loaded.push_back(std::move(s));
        }
        const std::vector<int> heights = packAtlas(spots);
        for (size_t p = 0; p < heights.size(); ++p) {
            const std::string file =
                std::string("Atlas/") + family.name + "_" + std::to_string(p) + ".png";
            const int used = heights[p];
            const int height = family.textRoom ? kAtlasPageHeight : used;
            Canvas page(kAtlasPageWidth, height);
            cairo_surface_flush(page.surface());
            for (size_t i = 0; i < spots.size(); ++i)
                if (spots[i].page == static_cast<int>(p))
                    place(page.surface(), loaded[i].get(), spots[i]);
            cairo_surface_mark_dirty(page.surface());
            out.savePng(file, page);
            pages.push_back({{"file", file},
                             {"width", kAtlasPageWidth},
                             {"height", height},
                             {"room", {0, used, kAtlasPageWidth, height - used}}});
        }
        for (const AtlasSpot& s : spots) {
            if (s.page < 0) continue;
            pictures[s.name] = {pageCount + s.page, s.x, s.y, s.w, s.h};
        }
        pageCount += static_cast<int>(heights.size());
    }
    table["pages"] = std::move(pages);
    table["pictures"] = std::move(pictures);
    out.saveBytes("Atlas/atlas.json", table.dump(2) + "\n");
}

}  // namespace artgen
