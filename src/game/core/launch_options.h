#pragma once
// The command line of the game: what to run, where, how long, and what to write on the way.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    std::string scene;  // empty: the start-up scene
    std::string dataDir;
    std::string resourceDir;
    uint64_t seed = 1;
    bool seedGiven = false;
    int64_t frames = -1;
    std::string replay, record;
    std::string screenshot;
    int64_t atFrame = -1;
    std::string tourDir;  // a screenshot tour writes here (headless)
    bool autoplay = false;
    int64_t autoplayLapse = 0;  // seconds of arena time before the bot's one lapse; 0: none
    bool debug = false;
    bool fullscreen = false;
    bool windowed = false;  // -w: a window this run, whatever fullscreen was saved
    int windowWidth = 0, windowHeight = 0;
    bool mute = false;  // no sound this run; the saved switches and volumes stay as they are
    bool overlapCheck = false;  // count the frames in which two ball numbers overlap
    bool virtualClock = false;  // a window on the virtual clock, unpaced
    std::string report;
    std::string hostSettings;
    std::string scenario;
    int64_t balls = 0;      // balls kept in the busy scenario; 0: its own number
    std::string renderer;   // an SDL render driver; empty: chosen by the game
    std::string timeline;   // JSON lines: the report's figures at every simulated minute
    std::string tablesDir;  // plain table sources here replace the shipped tables
    int64_t balance = 0;    // careers of the balance report; 0: a normal run
    int64_t minutes = 60;   // simulated minutes of each career
    int64_t jobs = 0;       // careers at once; 0: one per core
    std::string out = "balance";
    std::string compare;  // an earlier balance.json to draw under the new one
    bool help = false;
    bool version = false;

    /// Whether this run opens in a window even when fullscreen was saved: asked for by -w or by
    /// a window size, and not overruled by -f.
    bool KeepsWindow() const { return !fullscreen && (windowed || windowWidth > 0); }
};

struct ParseResult {
    std::optional<LaunchOptions> options;
    std::string error;  // one line, when options is empty
};

/// Parses argv[1..]; a bad flag gives the one-line error to print (exit code 2).
ParseResult ParseLaunchOptions(const std::vector<std::string>& args);
/// The --help text.
std::string LaunchUsage();
