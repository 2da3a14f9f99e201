// orb_artgen: draws the game's pictures and synthesises its sounds into a resource folder, then
// packs the pictures drawn every frame onto shared atlas pages.
//   orb_artgen [--font FILE] <resource dir>
//   orb_artgen [--font FILE] --icons <dir>    (only the application icon, in the hicolor sizes)
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "art_output.h"
#include "atlas.h"
#include "fonts.h"
#include "generators.h"

namespace {

constexpr const char* kDefaultFont =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";

int usage() {
    std::fprintf(stderr, "usage: orb_artgen [--font ROBOTO_BLACK_TTF] [--icons] <output dir>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string font = kDefaultFont;
    std::string dir;
    bool iconsOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--font" && i + 1 < argc) {
            font = argv[++i];
        } else if (arg == "--icons") {
            iconsOnly = true;
        } else if (!arg.empty() && arg[0] != '-' && dir.empty()) {
            dir = arg;
        } else {
            return usage();
        }
    }
    if (dir.empty()) return usage();

    const auto start = std::chrono::steady_clock::now();
    try {
        artgen::ArtOutput out(dir);
        artgen::Fonts fonts(font);
        if (iconsOnly) {
            artgen::generateAppIcons(out, fonts);
            std::printf("orb_artgen: %zu icons written to %s\n", out.written().size(), dir.c_str());
            return 0;
        }
        // Independent families run side by side; every file is drawn by one of them only,
        // so the output is the same whatever the timing. The two that use the font share a
        // thread.
        const std::function<void()> jobs[] = {
            [&] { artgen::generateSkins(out); },
            [&] {
                artgen::generateArena(out);
                artgen::generateBallMarks(out);
                artgen::generateCannons(out);
            },
            [&] {
                artgen::generateUi(out, fonts);
                artgen::generateIcons(out, fonts);
                artgen::generateSettingIcons(out);
                artgen::generateWindowIcon(out, fonts);
                artgen::generateRewardArt(out, fonts);
            },
            [&] {
                artgen::generateSounds(out);
                artgen::generatePanelArt(out);
            },
        };
        std::vector<std::future<void>> running;
        for (const auto& job : jobs) running.push_back(std::async(std::launch::async, job));
        for (auto& r : running) r.get();
        // Once every picture is written: the pages many of them share.
        artgen::writeAtlases(out, dir);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("orb_artgen: %zu files written to %s in %.2f s\n", out.written().size(),
                    dir.c_str(), seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orb_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
