// The bad-input catalogue (design/bad_inputs.md): each bad table, save, settings file, resource,
// flag, replay, output path and environment, with the exit code, the line on stderr and what is
// kept. Every case runs the real program.
#include "bad_input.h"
#include "engine/core/data_lock.h"

namespace bad_input {

// Builds the table of bad-input cases and tries the game against them, along with those of
// HostileInputs. The test gives a case a numbered folder of its own, lets prepare spoil something
// there, puts the folder's path into the arguments and environment, and starts the program. It
// then compares the exit code, looks for the expected text on stderr and asks kept whether the
// files are as they must be. The rows are only data until then: building the table spoils nothing.
std::vector<BadInput> Catalogue() {
    const std::string table = ReadResource("Data/GlobalCfg");
    // 50000 arrays inside one another, all closed again, so that depth is the only thing wrong
    // with the host settings that carry it below.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // prepare runs after this function has returned, so the inner lambda copies text; a reference
    // would dangle by then. The exit code is 0 because the game is to report a bad table and carry
    // on.
    auto tableCase = [&](const char* name, std::string text, const char* line) {
        return BadInput{
            name,        [text](const fs::path& d) { ReplaceResource(d, "Data/GlobalCfg", text); },
            kRun + kRes, "",
            0,           line,
            nullptr};
    };
    // Two rules hold between the fields of a row. One that changes a file under Resources(d) must
    // add kRes to its arguments, or the game would read the untouched resources. One that checks
    // ProgressKept must run with kArena, which writes the report.json that ProgressKept takes the
    // spent coins from.
    return {
        // Tables.
        tableCase("table of garbage", "\x01\x02garbage\xff", "GlobalCfg.json is not"),
        tableCase("truncated table", table.substr(0, table.size() / 2),
                  "GlobalCfg.json is not valid JSON"),
        tableCase("empty table", "", "GlobalCfg.json is not valid JSON"),
        tableCase("unscrambled table", R"([{"id": 1}])", "GlobalCfg.json is not valid JSON"),
        tableCase("deeply nested table", deep, "GlobalCfg.json"),
        {"missing table", [](const fs::path& d) { fs::remove(Resources(d) / "Data/GlobalCfg"); },
         kRun + kRes, "", 0, "load json config file fail! path=Data/GlobalCfg", nullptr},
        // The save.
        {"save of garbage", [](const fs::path& d) { Write(d / "data/prefs.db", "not a database"); },
         kRun, "", 0, "is damaged", SetAside},
        {"truncated save",
         [](const fs::path& d) {
             Save(d);
             // The first 1000 bytes still begin with SQLite's file header, so this looks like a
             // database until its content is read, unlike the save of garbage above.
             fs::resize_file(d / "data/prefs.db", 1000);
         },
         kRun, "", 0, "is damaged", SetAside},
        {"empty save", [](const fs::path& d) { Write(d / "data/prefs.db", ""); }, kRun, "", 0, "",
         [](const fs::path& d) { return !SetAside(d) && fs::file_size(d / "data/prefs.db") > 0; }},
        {"a folder in place of the save",
         [](const fs::path& d) { fs::create_directories(d / "data/prefs.db/inside"); }, kRun, "", 0,
         "cannot read preference file",
         [](const fs::path& d) { return fs::exists(d / "data/prefs.db/inside") && !SetAside(d); }},
        {"full disk", Save, kPlay, GameProcessTest::Fault("enospc"), 0,
         "cannot write preference file",
         [](const fs::path& d) { return !SetAside(d) && SaveKept(d); }},
        {"save it may not open", Save, kPlay, GameProcessTest::Fault("eacces"), 0,
         "cannot read preference file",
         [](const fs::path& d) { return !SetAside(d) && SaveKept(d); }},
        {"garbage in encrypted entries",
         [](const fs::path& d) {
             Save(d);
             eng::PrefStore store(d / "data/prefs.db");
             // The two entries fail at different stages: this one is not Base64 at all, while the
             // next decodes, but its four characters hold only three bytes, less than one 16-byte
             // AES block.
             store.SetString(PlayerPrefsMgr::StoredKey("CurCannonState"), "%%% not base64");
             store.SetString(PlayerPrefsMgr::StoredKey("Property1"), "QUJD");
             // The entries must be in the file before the game starts, as it is a process of its
             // own and sees only what was flushed.
             ASSERT_TRUE(store.Flush());
         },
         kArena, "", 0, "is damaged and cannot be read; using its default", ProgressKept},
        {"plain entry of the wrong type",
         [](const fs::path& d) {
             Save(d);
             eng::PrefStore store(d / "data/prefs.db");
             // This overwrites the 9 that Save stored, so kept cannot ask for the level and only
             // checks that one bad entry did not get the whole save set aside.
             store.SetString("level", "nine");
             ASSERT_TRUE(store.Flush());
         },
         kArena, "", 0, "preference \"level\" is not an integer",
         [](const fs::path& d) { return !SetAside(d); }},
        // The key settings: without a usable cipher the encrypted entries stay as they are.
        {"cipher key of the wrong length", SaveWithEncryptedEntry, kArena, "ORB_CIPHER_KEY=short",
         0, "the cipher key (ORB_CIPHER_KEY) must be 32 bytes",
         [](const fs::path& d) { return ProgressKept(d) && EncryptedEntryKept(d); }},
        {"cipher IV that is not Base64", SaveWithEncryptedEntry, kArena, "ORB_CIPHER_IV=%%%", 0,
         "must be the Base64 of 16 bytes",
         [](const fs::path& d) { return ProgressKept(d) && EncryptedEntryKept(d); }},
        {"malformed key settings",
         [](const fs::path& d) {
             SaveWithEncryptedEntry(d);
             // The text breaks off after the colon. ReplaceResource removes the link before it
             // writes, so the built keys.json behind it stays whole for the other cases.
             ReplaceResource(d, "Data/keys.json", "{\"prefsCipherKey\": ");
         },
         kArena + kRes, "", 0, "are not a JSON object",
         [](const fs::path& d) { return ProgressKept(d) && EncryptedEntryKept(d); }},
        {"malformed table key", Save, kArena, "ORB_TABLE_KEY=Qmv", 0,
         "GlobalCfg.json cannot be descrambled: there is no valid table key", ProgressKept},
        {"wrong table key", Save, kArena, "ORB_TABLE_KEY=abcdefgh", 0,
         "GlobalCfg.json is not valid JSON once descrambled", ProgressKept},
        {"second copy on the same data folder", Save, kRun, "", 1,
         "another copy of the game is using the data folder", SaveKept},
        // Host settings and host replies.
        {"malformed host settings", [](const fs::path& d) { Write(d / "hs.json", "{\"cash\": "); },
         kRun + " --host-settings {dir}/hs.json", "", 0, "host settings", nullptr},
        {"deeply nested host settings",
         [deep](const fs::path& d) {
             // No argument names this file: the game has to find it in the data folder by itself.
             // The outer object adds one more level to the 50000, far past the limit of 64.
             Write(d / "data/host_settings.json", "{\"cash\": " + deep + "}");
         },
         kRun, "", 0, "nests deeper than 64 levels", nullptr},
        {"missing host settings file", nullptr, kRun + " --host-settings {dir}/none.json", "", 0,
         "none.json", nullptr},
        {"malformed host replies",
         [](const fs::path& d) {
             // The JSON as a whole is valid and only the replies in it are bad. The expected line
             // quotes the status of the third, so the two before it must not keep the game from
             // getting there.
             Write(d / "hs.json",
                   R"({"cashReward": true, "cashRewardReplies": ["105:{", "x", "999:1"]})");
         },
         "--headless --autoplay --frames 8000 --data-dir {dir}/data --host-settings {dir}/hs.json",
         "", 0, "cash reward reply with an unknown status \"999\"", nullptr},
        // Resources.
        {"missing picture",
         [](const fs::path& d) { fs::remove(Resources(d) / "Balls/balls_0.png"); }, kArena + kRes,
         "", 0, "picture not found: Balls/balls_0", nullptr},
        {"missing sound", [](const fs::path& d) { fs::remove(Resources(d) / "Audio/click.wav"); },
         kArena + kRes, "", 0, "sound not found: Audio/click", nullptr},
        {"missing font", nullptr,
         "--headless --frames 30 --data-dir {dir}/data --screenshot {dir}/s.png --at-frame 20",
         "ORB_FONT_DIR=/nonexistent", 0, "font not found", nullptr},
        {"missing scene", nullptr, kRun + " --scene nowhere", "", 1, "could not be loaded",
         nullptr},
        {"scene outside the resources", nullptr, kRun + " --scene /etc/passwd", "", 1,
         "is not allowed", nullptr},
        // Flags.
        {"unknown flag", nullptr, "--frobnicate", "", 2, "unknown option", nullptr},
        {"flag without its value", nullptr, "--frames", "", 2, "needs a value", nullptr},
        {"bad number", nullptr, "--frames zero", "", 2, "bad value for --frames", nullptr},
        {"bad window size", nullptr, "--window 10", "", 2, "bad value for --window", nullptr},
        {"negative seed", nullptr, "--seed -1", "", 2, "bad value for --seed", nullptr},
        {"screenshot frame past the run", nullptr,
         kRun + " --screenshot {dir}/s.png --at-frame 500", "", 2, "is past the last frame",
         nullptr},
        // Replays.
        {"malformed replay",
         [](const fs::path& d) { Write(d / "r.txt", "10 down x y\nfoo\n5 up\n"); },
         kRun + " --replay {dir}/r.txt", "", 0, "not an input event", nullptr},
        {"huge replay",
         [](const fs::path& d) {
             Write(d / "big.txt", "");
             // Growing the empty file fills it with zeros up to 33 MB, one more than the limit,
             // without the test having to write them. resize_file needs an existing file, hence
             // the empty Write first.
             fs::resize_file(d / "big.txt", (uintmax_t{33} << 20));
         },
         kRun + " --replay {dir}/big.txt", "", 1, "larger than 32 MB", nullptr},
        {"replay that is a folder", [](const fs::path& d) { fs::create_directories(d / "rdir"); },
         kRun + " --replay {dir}/rdir", "", 1, "is not a file", nullptr},
        {"missing replay", nullptr, kRun + " --replay {dir}/none.txt", "", 1, "is not a file",
         nullptr},
        // Outputs.
        {"screenshot into a missing folder", nullptr,
         kRun + " --screenshot {dir}/no/s.png --at-frame 10", "", 1, "no screenshot written",
         nullptr},
        {"report into a missing folder", nullptr, kRun + " --report {dir}/no/r.json", "", 1,
         "could not write the report", nullptr},
        {"record into a missing folder", nullptr, kRun + " --record {dir}/no/r.txt", "", 1,
         "cannot write the input record", nullptr},
        // The environment.
        {"HOME and XDG_DATA_HOME unset", nullptr, "--headless --frames 10",
         "-u HOME -u XDG_DATA_HOME", 2, "no data folder", nullptr},
        {"relative XDG_DATA_HOME", nullptr, "--headless --frames 10",
         "HOME={dir}/home XDG_DATA_HOME=rel", 0, "",
         [](const fs::path& d) {
             // A relative XDG_DATA_HOME is to be passed over for the default folder under HOME, so
             // the save must turn up there and no folder "rel" may appear.
             return fs::exists(d / "home/.local/share/orbstrike/prefs.db") &&
                    !fs::exists(d / "rel");
         }},
        {"relative data folder", nullptr, "--headless --frames 10 --data-dir rel", "", 2,
         "must be an absolute path", [](const fs::path& d) { return !fs::exists(d / "rel"); }},
        {"data folder with non-ASCII characters", nullptr,
         "--headless --autoplay --frames 300 --data-dir '{dir}/données 数据'", "", 0, "",
         [](const fs::path& d) { return fs::exists(d / "données 数据/prefs.db"); }},
    };
}

}  // namespace bad_input

namespace {

using namespace bad_input;

// Replaces "{dir}" wherever it stands, searching from the start again until none is left: with
// /tmp/t/3, "{dir}/data" becomes "/tmp/t/3/data". The folder's own path must not contain "{dir}",
// or the loop would not end.
std::string Expand(std::string text, const fs::path& dir) {
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir.string());
    return text;
}

// Adds nothing to GameProcessTest, which brings dir_ and RunIn; it only gives the test a suite
// name of its own.
class BadInputCatalogue : public GameProcessTest {};

TEST_F(BadInputCatalogue, EveryBadInputGetsItsExitCodeItsLineAndKeepsWhatItMust) {
    auto catalogue = Catalogue();
    for (BadInput& c : HostileInputs()) catalogue.push_back(std::move(c));
    // Notices when cases drop out of either list; the loop below would pass without a word on an
    // empty catalogue.
    EXPECT_GE(catalogue.size(), 60u);
    int index = 0;
    for (const BadInput& c : catalogue) {
        SCOPED_TRACE(c.name);
        // Numbered, not named after the case: Save puts this path unquoted into a shell command,
        // where the blanks in a case name would split it.
        const fs::path dir = dir_ / std::to_string(index++);
        fs::create_directories(dir);
        // Null when the bad input is only in the arguments or the environment; calling an empty
        // std::function would throw.
        if (c.prepare) c.prepare(dir);
        // Declared outside the if so that the lock is still held while the game runs; it goes at
        // the end of this round, before the next case.
        std::optional<eng::DataLock::Result> lock;
        // The case is picked by its name, so renaming it would leave the folder unlocked and the
        // run would no longer end with code 1.
        if (std::string(c.name).find("second copy") != std::string::npos) {
            std::string error;
            // Taken only after prepare, because Save starts the game on this same data folder and
            // expects it to exit with 0.
            lock = eng::DataLock::Acquire(dir / "data", error);
        }
        const GameRun run = RunIn(dir, Expand(c.args, dir), Expand(c.env, dir));
        // EXPECT, not ASSERT, here and below: a wrong exit code must not hide the other checks of
        // this case, nor stop the cases after it.
        EXPECT_EQ(run.code, c.code) << run.err;
        // Part of a line is enough, so a case can quote just the telling words, such as "is
        // damaged", and leave out paths that differ from run to run.
        EXPECT_NE(run.err.find(c.line), std::string::npos) << "wanted \"" << c.line << "\" in\n"
                                                           << run.err;
        if (c.kept) {
            EXPECT_TRUE(c.kept(dir));
        }
    }
}

}  // namespace
