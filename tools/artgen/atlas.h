// Atlas pages: the pictures a scene draws every frame, packed onto shared pages at build time so
// a GPU renderer draws them without changing textures. Each picture keeps its own file too (the
// software renderer draws those); the pages and their table (Atlas/atlas.json) come in addition.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

class ArtOutput;

/// Where a picture lies: its page and its pixels' top left there.
struct AtlasSpot {
    std::string name;  // resource path without extension ("Balls/balls_0")
    int w = 0, h = 0;
    int page = 0, x = 0, y = 0;
};

/// Pixels of edge copied outward around each picture, so smooth scaling at its border samples
/// the same colours as from a picture of its own (whose border the GPU repeats).
inline constexpr int kAtlasBleed = 2;
inline constexpr int kAtlasPageWidth = 2048, kAtlasPageHeight = 2048;

/// Shelf packing: tallest first, left to right in rows, a new page when a page is full. Each
/// spot gets its position; returns each page's height (the width is kAtlasPageWidth). Pictures
/// wider or taller than a page (with their bleed) are left out (page -1).
std::vector<int> packAtlas(std::vector<AtlasSpot>& spots);

/// Packs the written pictures of the families drawn every frame (the arena's, the small UI
/// pieces) into Atlas/<family>_<n>.png and writes Atlas/atlas.json: each page's file, size and
/// room (the transparent rectangle below its pictures, where the game puts runs of text), and
/// each picture's [page, x, y, w, h].
void writeAtlases(ArtOutput& out, const std::filesystem::path& root);

}  // namespace artgen
