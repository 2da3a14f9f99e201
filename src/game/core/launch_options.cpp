/*
 * Turns the argument list into a LaunchOptions or a single error line, and holds the help text.
 * Two local tables drive the parsing: one maps an option that takes a value to a function that
 * stores and checks it, the other maps a plain switch to the bool it sets. The loop walks the
 * arguments once and stops at the first bad one. Rules that tie options together are tested after
 * the loop, so the order on the command line does not matter to them. Nothing is printed or
 * started here; that is left to the caller.
 */
#include "game/core/launch_options.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>

namespace {

// Accepts a whole decimal number from min to max and nothing around it: "12a" stops before the
// end, while "", "+5" and " 5" do not parse, and a number too large for int64_t sets ec. The out
// value may already be written when the range test fails, so callers must not use it after false.
bool ParseInt(const std::string& text, int64_t& out, int64_t min,
              int64_t max = std::numeric_limits<int64_t>::max()) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is no number. Each side must be from 100 to 8192, and w and h are written only on success.
bool ParseWindow(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a, 100) || !ParseInt(text.substr(x + 1), b, 100)) return false;
    if (a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The defaults quoted here are plain text, not taken from LaunchOptions: a change to seed, minutes
// or out there must be repeated here. A new option needs a line here as well as an entry in one of
// the tables of ParseLaunchOptions.
std::string LaunchUsage() {
    return "usage: orbstrike [options] [--]\n"
           "  --headless            run without a window, on the virtual clock (1/60 s a frame)\n"
           "  --scene NAME          start in this scene instead of the start-up scene\n"
           "  --data-dir DIR        keep saves and analytics here (default "
           "$XDG_DATA_HOME/orbstrike)\n"
           "  --resources DIR       read the game's resources from here\n"
           "  --seed N              seed of the random numbers (default 1)\n"
           "  --frames N            stop after N frames\n"
           "  --replay FILE         play an input script\n"
           "  --record FILE         write the input as a script\n"
           "  --screenshot FILE     write a PNG of the frame given by --at-frame\n"
           "  --at-frame N          the frame of the screenshot\n"
           "  --tour DIR            write a screenshot of every screen met into DIR (headless)\n"
           "  --report FILE         write the run's figures as JSON on the way out\n"
           "  --autoplay            let the bot play\n"
           "  --autoplay-lapse S    the bot lets a ball hit it once, after S s in the arena\n"
           "  --scenario NAME       start from a prepared situation (busy, skills, dusk)\n"
           "  --balls N             balls kept in the busy scenario (default 40)\n"
           "  --host-settings FILE  the desktop host's settings\n"
           "  --debug               debug mode (log console, frame rate, debug tools)\n"
           "  --window WxH          a window of this size, even over a saved fullscreen (headless: "
           "the picture's size)\n"
           "  -f, --fullscreen      start in borderless fullscreen (F11 or Alt+Enter toggles)\n"
           "  -w, --windowed        start in a window this run, even when fullscreen was saved\n"
           "  --mute                no sound this run (the saved sound settings stay as they are)\n"
           "  --timeline FILE       write the report's figures at every simulated minute\n"
           "  --overlap-check       count the frames in which two ball numbers overlap (report)\n"
           "  --tables DIR          read these table sources instead of the shipped tables\n"
           "  --balance N           play N seeded careers headless and write a balance report\n"
           "  --minutes M           simulated minutes of each career (default 60)\n"
           "  --jobs N              careers run at once (default one per core)\n"
           "  --out DIR             folder of the balance report (default balance)\n"
           "  --compare FILE        draw an earlier balance.json under the new curves\n"
           "  --renderer NAME       draw with this SDL render driver (opengl, software...)\n"
           "  --virtual-clock       a window on the virtual clock too (1/60 s a frame, unpaced): "
           "the\n"
           "                        same frames as headless, so pictures of two builds compare\n"
           "  -h, --help            print this help and exit\n"
           "  -v, --version         print the version and the build's revision and exit\n"
           "  --                    ends the options\n";
}

ParseResult ParseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    using Setter = std::function<bool(const std::string&)>;
    // The setters hold references to o and must not outlive this call. They may store a value
    // before judging it, because false makes the parser return without o. An option given twice
    // keeps its last value.
    const std::map<std::string, Setter> valued = {
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--resources",
         [&](const std::string& v) {
             o.resourceDir = v;
             return !v.empty();
         }},
        {"--seed",
         [&](const std::string& v) {
             int64_t n = 0;
             // Tells an explicit "--seed 1" from the default, which is also 1.
             o.seedGiven = true;
             bool ok = ParseInt(v, n, 0);
             o.seed = static_cast<uint64_t>(n);
             return ok;
         }},
        {"--frames", [&](const std::string& v) { return ParseInt(v, o.frames, 1); }},
        {"--replay",
         [&](const std::string& v) {
             o.replay = v;
             return !v.empty();
         }},
        {"--record",
         [&](const std::string& v) {
             o.record = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--at-frame", [&](const std::string& v) { return ParseInt(v, o.atFrame, 1); }},
        {"--tour",
         [&](const std::string& v) {
             o.tourDir = v;
             return !v.empty();
         }},
        {"--report",
         [&](const std::string& v) {
             o.report = v;
             return !v.empty();
         }},
        {"--host-settings",
         [&](const std::string& v) {
             o.hostSettings = v;
             return !v.empty();
         }},
        {"--scenario",
         [&](const std::string& v) {
             o.scenario = v;
             return v == "busy" || v == "skills" || v == "dusk";
         }},
        {"--balls", [&](const std::string& v) { return ParseInt(v, o.balls, 1, 400); }},
        {"--autoplay-lapse",
         [&](const std::string& v) { return ParseInt(v, o.autoplayLapse, 1, 360000); }},
        {"--window",
         [&](const std::string& v) { return ParseWindow(v, o.windowWidth, o.windowHeight); }},
        {"--renderer",
         [&](const std::string& v) {
             o.renderer = v;
             return !v.empty();
         }},
        {"--timeline",
         [&](const std::string& v) {
             o.timeline = v;
             return !v.empty();
         }},
        {"--tables",
         [&](const std::string& v) {
             o.tablesDir = v;
             return !v.empty();
         }},
        {"--balance", [&](const std::string& v) { return ParseInt(v, o.balance, 1, 1000); }},
        {"--minutes", [&](const std::string& v) { return ParseInt(v, o.minutes, 1, 100000); }},
        {"--jobs", [&](const std::string& v) { return ParseInt(v, o.jobs, 1, 256); }},
        {"--out",
         [&](const std::string& v) {
             o.out = v;
             return !v.empty();
         }},
        {"--compare",
         [&](const std::string& v) {
             o.compare = v;
             return !v.empty();
         }},
    };
    // Short and long spellings point to the same field, so the checks below need not know which
    // was used.
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless},
        {"--autoplay", &o.autoplay},
        {"--debug", &o.debug},
        {"--fullscreen", &o.fullscreen},
        {"-f", &o.fullscreen},
        {"--windowed", &o.windowed},
        {"-w", &o.windowed},
        {"--mute", &o.mute},
        {"--overlap-check", &o.overlapCheck},
        {"--virtual-clock", &o.virtualClock},
        {"--help", &o.help},
        {"-h", &o.help},
        {"--version", &o.version},
        {"-v", &o.version},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, as the name may be cut at "=" below while the error message still quotes the
        // full args[i].
        std::string arg = args[i];
        if (arg == "--") {
            // The game takes no file names, so nothing may follow the end of the options.
            if (i + 1 < args.size())
                return {std::nullopt, "orbstrike: unexpected argument " + args[i + 1] +
                                          " after -- (the game takes none; see --help)"};
            break;
        }
        std::string value;
        bool inlineValue = false;
        // Splits "--seed=7" into "--seed" and "7", at the first "=", so "--out=a=b" keeps "a=b" as
        // its value. Single-dash options are not split: "-f=1" stays whole and is unknown.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // A switch takes no value, so "--mute=1" skips this branch, is not found among the valued
        // options either and is reported as unknown.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end())
            return {std::nullopt, "orbstrike: unknown option " + args[i] + " (see --help)"};
        if (!inlineValue) {
            if (i + 1 >= args.size())
                return {std::nullopt, "orbstrike: " + arg + " needs a value (see --help)"};
            // Takes the next argument whatever it looks like and steps over it, so the loop does
            // not read it again as an option.
            value = args[++i];
        }
        // An inline value can be empty, as in "--scene="; the setters turn that down.
        if (!v->second(value)) {
            return {std::nullopt,
                    "orbstrike: bad value for " + arg + ": \"" + value + "\" (see --help)"};
        }
    }
    // From here on the options are checked against each other, and the first broken rule gives the
    // error.
    if (o.fullscreen && o.windowed) {
        return {std::nullopt, "orbstrike: --fullscreen and --windowed cannot go together"};
    }
    // A negative atFrame means it was not given, as its setter takes nothing below 1.
    if (!o.screenshot.empty() && o.atFrame < 0) {
        return {std::nullopt, "orbstrike: --screenshot needs --at-frame N"};
    }
    // The arguments themselves are searched, because the fields cannot tell: minutes is 60 and out
    // is "balance" even when neither was given. Both spellings count, "--jobs 4" and "--jobs=4". A
    // balance of 0 means a normal run, since the setter's minimum is 1.
    if (o.balance == 0) {
        for (const char* only : {"--minutes", "--jobs", "--out", "--compare"}) {
            for (const auto& a : args) {
                if (a == only || a.rfind(std::string(only) + "=", 0) == 0)
                    return {std::nullopt, std::string("orbstrike: ") + only + " needs --balance N"};
            }
        }
    }
    // Zero stands for "not given" here and for balls below; both setters start at 1.
    if (o.autoplayLapse > 0 && (!o.autoplay || !o.scenario.empty())) {
        return {std::nullopt, "orbstrike: --autoplay-lapse needs --autoplay (and no --scenario)"};
    }
    if (o.balls > 0 && o.scenario != "busy") {
        return {std::nullopt, "orbstrike: --balls needs --scenario busy"};
    }
    // The last frame itself is allowed: with --frames 600, --at-frame 600 passes and 601 fails.
    // Without --frames there is no last frame to compare with.
    if (o.atFrame >= 0 && o.frames >= 0 && o.atFrame > o.frames) {
        return {std::nullopt, "orbstrike: --at-frame " + std::to_string(o.atFrame) +
                                  " is past the last frame (--frames " + std::to_string(o.frames) +
                                  ")"};
    }
    // The counterpart of the earlier screenshot check: the two options are accepted together or
    // not at all.
    if (o.screenshot.empty() && o.atFrame >= 0) {
        return {std::nullopt, "orbstrike: --at-frame needs --screenshot FILE"};
    }
    // An empty error goes with filled options; each failure above returns the reverse.
    return {o, {}};
}
