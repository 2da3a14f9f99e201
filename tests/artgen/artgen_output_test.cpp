// Checks the pictures and sounds that orb_artgen writes into the build's resource folder: the
// sizes the game lays out with, transparency, the balls' lightness spread, the explosion's
// fade, the 9-slice table, well-formed, unclipped 16-bit mono effects and seamless music.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Reads the generated files back from disk and measures their pixels and samples against fixed
// limits. Small loaders turn a PNG, WAV or Ogg file into plain vectors, and the tests work on
// those vectors alone. A loader that cannot open its file returns an empty value instead of
// failing, so a test that indexes into the result first asserts its size. The tests share nothing
// but the resource root below, which must be filled before they run, and so may run in any order.
// Inside the loops a failed ASSERT ends the whole test, while a failed EXPECT lets the remaining
// files be checked.
const std::string kRoot = ORB_TEST_RESOURCES;

struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // r, g, b, a
    // Rows run from the top without padding, so in a picture 4 wide the pixel (1, 2) starts at
    // byte (2 * 4 + 1) * 4 = 36. There is no bounds check: the caller keeps x and y inside the
    // picture.
    const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

Rgba loadPng(const std::string& rel) {
    Rgba out;
    SDL_Surface* raw = IMG_Load((kRoot + "/" + rel).c_str());
    if (raw == nullptr) return out;
    // RGBA32 means the bytes r, g, b, a in memory order on either endianness, so index 3 is alpha
    // whatever format the PNG was stored in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    out.w = s->w;
    out.h = s->h;
    out.px.resize(static_cast<size_t>(s->w) * s->h * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4; one single
    // copy would then shift every row after the first.
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(&out.px[static_cast<size_t>(y) * s->w * 4],
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

struct Expected {
    std::string path;
    int w, h;
    // False demands a fully opaque corner, not just a visible one.
    bool transparentCorners;
};

std::vector<Expected> expectedPictures() {
    std::vector<Expected> list;
    for (int i = 0; i < 4; ++i) {
        list.push_back({"Balls/balls_" + std::to_string(i) + ".png", 256, 256, true});
        list.push_back({"Balls/mark_" + std::to_string(i) + ".png", 256, 256, true});
        list.push_back({"Skins/skin_" + std::to_string(i) + ".png", 720, 1280, false});
        list.push_back({"skin_" + std::to_string(i) + ".png", 360, 640, false});
        list.push_back({"Skins/backdrop_" + std::to_string(i) + ".png", 180, 320, false});
    }
    // One loop serves three sets because the cannons, their bullets and the explosion frames each
    // number 8.
    for (int i = 0; i < 8; ++i) {
        list.push_back({"Cannons/cannon_" + std::to_string(i) + ".png", 256, 320, true});
        list.push_back({"Bullets/cannon_" + std::to_string(i) + "_b.png", 48, 96, true});
        list.push_back({"Arena/explosion_" + std::to_string(i) + ".png", 384, 384, true});
    }
    list.push_back({"Arena/ice.png", 256, 256, true});
    list.push_back({"Arena/particle.png", 64, 64, true});
    list.push_back({"Arena/snow.png", 64, 64, true});
    list.push_back({"Arena/coin.png", 128, 128, true});
    list.push_back({"UI/loading_bg.png", 720, 1280, false});
    list.push_back({"UI/shop_bg.png", 360, 640, false});
    list.push_back({"UI/logo.png", 640, 400, true});
    list.push_back({"UI/mask.png", 4, 4, false});
    list.push_back({"UI/twinkle.png", 64, 64, true});
    for (const char* c : {"blue", "yellow", "green", "orange", "cyan", "grey"}) {
        list.push_back({std::string("UI/btn_") + c + ".png", 240, 104, true});
        list.push_back({std::string("UI/btn_") + c + "_pressed.png", 240, 104, true});
    }
    for (const char* icon :
         {"sound_on",   "sound_off",   "vibration_on", "vibration_off", "settings", "pause",
          "shop",       "help",        "coin",         "video",         "network",  "lock",
          "tick",       "close",       "home",         "arrow",         "star",     "fire_rate",
          "fire_power", "coin_value",  "scatter",      "frozen",        "music_on", "music_off",
          "effects_on", "effects_off", "fullscreen",   "flash"}) {
        list.push_back({std::string("UI/icon_") + icon + ".png", 96, 96, true});
    }
    return list;
}

TEST(ArtgenPictures, EveryPictureHasItsSizeAndBackground) {
    for (const Expected& e : expectedPictures()) {
        SCOPED_TRACE(e.path);
        Rgba img = loadPng(e.path);
        // Must stay fatal and come before the pixel read: a picture that failed to load is 0 by 0
        // and has no corner to look at.
        ASSERT_EQ(img.w, e.w);
        ASSERT_EQ(img.h, e.h);
        const uint8_t cornerAlpha = img.at(0, 0)[3];
        if (e.transparentCorners) {
            EXPECT_EQ(cornerAlpha, 0);
        } else {
            EXPECT_EQ(cornerAlpha, 255);
        }
    }
}

// Relative luminance of the opaque part of a picture.
double meanLuminance(const Rgba& img) {
    // Undoes the sRGB curve, since the weights below hold for linear light only. A channel value
    // of 128 becomes about 0.22, not 0.5.
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            // Soft edges and the transparent surround are left out, so the mean describes the body
            // of the ball and not how much of the square it fills.
            if (p[3] < 250) continue;
            sum += 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
            ++n;
        }
    }
    // A picture that is empty or has no opaque pixel gives 0 instead of a division by zero.
    return n > 0 ? sum / n : 0;
}

// Players who cannot tell the hues apart must still see four different balls.
TEST(ArtgenPictures, BallsDifferInLightness) {
    std::vector<double> lum;
    for (int i = 0; i < 4; ++i)
        lum.push_back(meanLuminance(loadPng("Balls/balls_" + std::to_string(i) + ".png")));
    // Once sorted, neighbours are the closest pairs, so checking them covers every pair. The
    // numbers in the failure message are therefore ranks from dark to light, not file numbers.
    std::sort(lum.begin(), lum.end());
    for (size_t i = 1; i < lum.size(); ++i) {
        // The contrast ratio of WCAG, where 0.05 stands for ambient light and keeps the divisor
        // above zero. Luminances 0.20 and 0.26 give 0.31 / 0.25 = 1.24 and pass; 0.20 and 0.24
        // give 1.16 and fail.
        const double contrast = (lum[i] + 0.05) / (lum[i - 1] + 0.05);
        EXPECT_GT(contrast, 1.2) << "balls " << i - 1 << " and " << i << " by lightness";
    }
}

// Until a cannon is chosen the game fires "Bullets/cannon_1_b" from the default cannon 0 (and
// the help pages show cannon 0's bullet): the two pictures must be one and the same.
TEST(ArtgenPictures, DefaultBulletIsTheDefaultCannons) {
    const Rgba fired = loadPng("Bullets/cannon_1_b.png");
    const Rgba own = loadPng("Bullets/cannon_0_b.png");
    // Without this, two pictures that both failed to load would compare equal as empty vectors.
    ASSERT_GT(fired.w, 0);
    EXPECT_EQ(fired.px, own.px);
    // while the other designs keep bullets of their own
    EXPECT_NE(loadPng("Bullets/cannon_2_b.png").px, own.px);
}

TEST(ArtgenPictures, ExplosionFadesOut) {
    // Larger than any possible sum (384 * 384 * 255 is about 37.6 million), so the first frame
    // measured passes and only sets the mark.
    double previous = 1e18;
    // The fade is measured from frame 2 on; frames 0 and 1 may grow or shrink freely.
    for (int f = 2; f < 8; ++f) {
        Rgba img = loadPng("Arena/explosion_" + std::to_string(f) + ".png");
        ASSERT_GT(img.w, 0);
        double alpha = 0;
        // Starts at byte 3 and steps by 4, so only alpha is summed. Fewer covered pixels and
        // fainter ones both lower the total.
        for (size_t i = 3; i < img.px.size(); i += 4) alpha += img.px[i];
        EXPECT_LT(alpha, previous) << "frame " << f;
        previous = alpha;
    }
}

TEST(ArtgenPictures, NineSliceInsetsFitTheirPictures) {
    std::ifstream in(kRoot + "/UI/slices.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json slices = nlohmann::json::parse(in);
    ASSERT_TRUE(slices.contains("UI/panel"));
    // The keys are picture paths without the extension. A missing inset makes at() throw, which
    // fails the test too.
    for (const auto& [name, insets] : slices.items()) {
        SCOPED_TRACE(name);
        Rgba img = loadPng(name + ".png");
        ASSERT_GT(img.w, 0);
        const int l = insets.at("left"), r = insets.at("right");
        const int t = insets.at("top"), b = insets.at("bottom");
        EXPECT_GT(l, 0);
        EXPECT_GT(t, 0);
        // Strictly less, so at least one column is left between the insets to stretch: 20 and 20
        // fit a picture 41 wide but not one 40 wide. The same holds for the rows.
        EXPECT_LT(l + r, img.w);
        EXPECT_LT(t + b, img.h);
    }
}

struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    // Little-endian, so the highest byte is taken first and shifted up: 44 AC 00 00 in hex gives
    // 0xAC44 = 44100. The cast to unsigned keeps a byte of 0x80 or more from being sign-extended
    // over the others. The caller makes sure that the bytes exist and are at most 4.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

Wav loadWav(const std::string& rel) {
    std::ifstream in(kRoot + "/" + rel, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    // 44 bytes is the 12-byte RIFF header, a 24-byte format chunk and an 8-byte data header.
    // Anything shorter or of another kind comes back with zero fields and no samples, which the
    // caller's expectations then report.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return w;
    }
    // The RIFF size field leaves out its own 4 bytes and the 4-byte tag before it.
    EXPECT_EQ(le(bytes, 4, 4), bytes.size() - 8);
    size_t at = 12;
    // Walks the chunks by their size fields, so the format and data need not sit at fixed offsets
    // and unknown chunks are skipped. Each step advances by at least 8, so the loop ends even on a
    // size of 0.
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le(bytes, at + 4, 4);
        if (id == "fmt ") {
            w.format = static_cast<uint16_t>(le(bytes, at + 8, 2));
            w.channels = static_cast<uint16_t>(le(bytes, at + 10, 2));
            w.rate = le(bytes, at + 12, 4);
            // The byte rate and block alignment at offsets 16 to 21 are passed over.
            w.bits = static_cast<uint16_t>(le(bytes, at + 22, 2));
        } else if (id == "data") {
            // The samples must run exactly to the end of the file, so no chunk may follow them.
            EXPECT_EQ(at + 8 + size, bytes.size());
            // Bounded by the file as well as by the chunk, so an oversized size field cannot read
            // past the bytes held.
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2) {
                w.samples.push_back(static_cast<int16_t>(le(bytes, i, 2)));
            }
        }
        at += 8 + size;
    }
    return w;
}

TEST(ArtgenSounds, EverySoundIsShortUnclippedPcm) {
    const struct {
        const char* name;
        double maxSeconds;
    } sounds[] = {
        {"click", 0.2},       {"shot", 0.3},         {"coin", 1.0},        {"explode", 0.6},
        {"dialog_open", 0.5}, {"dialog_close", 0.5}, {"level_pass", 2.5},  {"defeat", 2.5},
        {"hit_1", 0.1},       {"hit_5", 0.1},        {"pop_1", 0.2},       {"pop_4", 0.2},
        {"coin_2", 1.0},      {"coin_8", 1.0},       {"freeze", 1.2},      {"scatter", 1.0},
        {"warning", 0.5},     {"purchase", 1.0},     {"cant_afford", 0.5}, {"spin_tick", 0.1},
        {"spin_stop", 1.0},   {"revive", 1.2}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        Wav w = loadWav(std::string("Audio/") + s.name + ".wav");
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100u);
        ASSERT_FALSE(w.samples.empty());
        // The 1 allows for the limit being rounded down: 0.2 s is 8820 samples, so up to 8821
        // pass.
        EXPECT_LE(w.samples.size(), static_cast<size_t>(s.maxSeconds * 44100) + 1);
        int peak = 0;
        // Widened to int so that the lowest sample, -32768, has a magnitude of 32768 and counts as
        // clipped.
        for (int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(std::abs(w.samples.back()), 64) << "ends on a click";
        // Trimmed to the attack: sound from the first milliseconds.
        int early = 0;
        // 441 samples are 10 ms at 44100 Hz. With a peak of 20000, something above 1000 must sound
        // within them.
        for (size_t i = 0; i < std::min<size_t>(w.samples.size(), 441); ++i) {
            early = std::max(early, std::abs(static_cast<int>(w.samples[i])));
        }
        EXPECT_GT(early, peak / 20) << "starts with silence";
    }
}

struct Stereo {
    long rate = 0;
    int channels = 0;
    std::vector<float> left, right;
};

Stereo loadOgg(const std::string& rel) {
    Stereo out;
    OggVorbis_File vf;
    if (ov_fopen((kRoot + "/" + rel).c_str(), &vf) != 0) return out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = info->rate;
    out.channels = info->channels;
    float** pcm = nullptr;
    int section = 0;
    long n = 0;
    // The count is per channel, and the buffers belong to the decoder, so each block is copied
    // before the next read. Both the end (0) and an error (negative) stop the loop; after an error
    // the track is short, which the caller's length check catches.
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        out.left.insert(out.left.end(), pcm[0], pcm[0] + n);
        // A mono file fills both sides from channel 0, so left and right have equal lengths.
        out.right.insert(out.right.end(), pcm[info->channels > 1 ? 1 : 0],
                         pcm[info->channels > 1 ? 1 : 0] + n);
    }
    // Closes the file and frees what info points to, so the rate and channel count are copied out
    // before this.
    ov_clear(&vf);
    return out;
}

// Both music loops: 32 s of stereo (16 bars at 120 beats a minute), well under full scale, and
// seamless: the step from the last sample to the first is no larger than the music's own.
TEST(ArtgenSounds, TheMusicLoopsAreSeamlessStereoUnderFullScale) {
    for (const char* name : {"music", "music_home"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(std::ifstream(kRoot + "/Audio/" + name + ".wav").good())
            << "a stale WAV would be read before the Ogg file";
        const Stereo m = loadOgg(std::string("Audio/") + name + ".ogg");
        EXPECT_EQ(m.rate, 44100);
        EXPECT_EQ(m.channels, 2);
        // Fatal because the loop-point check below takes the first and last samples, which an
        // empty track does not have.
        ASSERT_EQ(m.left.size(), 32u * 44100u);
        float peak = 0, typicalStep = 0;
        for (size_t i = 0; i < m.left.size(); ++i) {
            peak = std::max({peak, std::fabs(m.left[i]), std::fabs(m.right[i])});
            if (i > 0) typicalStep += std::fabs(m.left[i] - m.left[i - 1]);
        }
        // The mean step of the left channel is the yardstick for both channels. As it is a mean,
        // the jump at the loop point may reach six times it: a mean of 0.01 allows a jump just
        // under 0.06.
        typicalStep /= static_cast<float>(m.left.size());
        EXPECT_LT(peak, 0.7f) << "music leaves room for the effects";
        EXPECT_GT(peak, 0.2f) << "too quiet";
        for (const auto* ch : {&m.left, &m.right}) {
            const float wrap = std::fabs(ch->front() - ch->back());
            EXPECT_LT(wrap, 6 * typicalStep) << "a click at the loop point";
        }
    }
}

}  // namespace

// The atlas pages: each packed picture is found through its rectangle with exactly the pixels of
// its own file, its edge repeated into the bleed around it (smooth scaling then samples what it
// would from the picture alone), and no two pictures' rectangles with their bleed overlap.
TEST(ArtgenAtlas, EveryPackedPictureHasItsOwnPixelsAndNoNeighbour) {
    std::ifstream in(kRoot + "/Atlas/atlas.json");
    ASSERT_TRUE(in.good());
    const auto table = nlohmann::json::parse(in);
    const int bleed = table["bleed"].get<int>();
    ASSERT_GE(bleed, 1);
    std::vector<Rgba> pages;
    for (const auto& p : table["pages"]) {
        pages.push_back(loadPng(p["file"].get<std::string>()));
        ASSERT_EQ(pages.back().w, p["width"].get<int>());
        ASSERT_EQ(pages.back().h, p["height"].get<int>());
    }
    struct Placed {
        size_t page;
        int x0, y0, x1, y1;  // with the bleed, x1 and y1 past the end
    };
    std::vector<Placed> placed;
    for (const auto& [name, v] : table["pictures"].items()) {
        SCOPED_TRACE(name);
        // Each entry is page, x, y, width, height, where x and y are the picture's own corner,
        // inside the bleed.
        const size_t page = v[0].get<size_t>();
        const int x = v[1].get<int>(), y = v[2].get<int>(), w = v[3].get<int>(),
                  h = v[4].get<int>();
        ASSERT_LT(page, pages.size());
        const Rgba& all = pages[page];
        // These four bounds keep the pixel comparison below, which reaches into the bleed, within
        // the page.
        ASSERT_GE(x - bleed, 0);
        ASSERT_GE(y - bleed, 0);
        ASSERT_LE(x + w + bleed, all.w);
        ASSERT_LE(y + h + bleed, all.h);
        const Rgba own = loadPng(name + ".png");
        ASSERT_EQ(own.w, w);
        ASSERT_EQ(own.h, h);
        int wrong = 0;
        for (int py = -bleed; py < h + bleed; ++py) {
            for (int px = -bleed; px < w + bleed; ++px) {
                // Clamping turns a position in the bleed into the nearest edge pixel: in a picture
                // 64 wide, -1 reads column 0 and 64 reads column 63. Corners of the bleed take the
                // corner pixel.
                const uint8_t* want = own.at(std::clamp(px, 0, w - 1), std::clamp(py, 0, h - 1));
                // Counted rather than expected one by one, so a misplaced picture gives one
                // failure and not thousands. All four bytes count, even the colour of transparent
                // pixels.
                if (std::memcmp(all.at(x + px, y + py), want, 4) != 0) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels differ from the picture's own file or its edge";
        placed.push_back({page, x - bleed, y - bleed, x + w + bleed, y + h + bleed});
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            // Touching is allowed since the ends are exclusive: with a bleed of 2, a picture at x
            // 10 and 64 wide covers 8 to 76, and its right neighbour may start at 78.
            const bool apart =
                a.page != b.page || a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
            EXPECT_TRUE(apart) << "pictures " << i << " and " << j << " overlap";
        }
    }
    // What the busy arena draws every frame is packed.
    for (const char* name : {"Balls/balls_0", "Balls/balls_3", "Bullets/cannon_1_b", "Arena/coin",
                             "Arena/explosion_7", "Cannons/cannon_0", "UI/toast", "UI/bar_back",
                             "UI/bar_fill", "UI/btn_green", "UI/icon_pause"}) {
        EXPECT_TRUE(table["pictures"].contains(name)) << name;
    }
}
