#pragma once
// The bad-input catalogue's cases and what they share: a case is the bad input, the command line,
// the exit code, the line on stderr and what must be kept (design/bad_inputs.md).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/crypto/aes256_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/prefs/pref_store.h"
#include "game/core/key_settings.h"
#include "game/storage/player_prefs_mgr.h"
#include "support/game_process.h"

namespace bad_input {
namespace fs = std::filesystem;

struct BadInput {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;  // makes the bad input in dir
    std::string args;                                  // "{dir}" is replaced by the folder
    std::string env;
    int code;
    const char* line;                               // expected on stderr
    std::function<bool(const fs::path& dir)> kept;  // what must be kept; null: nothing more
};

inline void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A copy of the built resources made of links, so one file can be replaced or removed.
inline fs::path Resources(const fs::path& dir) {
    const fs::path source = ORB_TEST_RESOURCES, copy = dir / "res";
    if (fs::exists(copy)) return copy;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path to = copy / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(to);
        } else {
            fs::create_directories(to.parent_path());
            fs::create_symlink(entry.path(), to);
        }
    }
    return copy;
}

inline void ReplaceResource(const fs::path& dir, const char* name, const std::string& text) {
    const fs::path file = Resources(dir) / name;
    fs::remove(file);
    Write(file, text);
}

inline std::string ReadResource(const char* name) {
    std::ifstream in(fs::path(ORB_TEST_RESOURCES) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A save a first start made, with coins and a level of a player well into the game.
inline void Save(const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const std::string cmd = "cd " + dir.string() +
                            " && SDL_VIDEODRIVER=offscreen " ORB_BINARY
                            " --headless --frames 20 --data-dir " +
                            data.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    eng::PrefStore store(data / "prefs.db");
    store.SetInt("amountOfCoins", 4321);
    store.SetInt("level", 9);
    ASSERT_TRUE(store.Flush());
}

// The encrypted upgrade level the save holds, as the game writes it.
inline std::string EncryptedProperty() {
    const PrefsCipherSettings cipher = *KeySettings::Current().cipher;
    const auto aes = eng::Aes256Cbc::Create(cipher.key, *eng::Base64Decode(cipher.iv));
    return eng::Base64Encode(aes->Encrypt("6"));
}

inline void SaveWithEncryptedEntry(const fs::path& dir) {
    Save(dir);
    eng::PrefStore store(dir / "data" / "prefs.db");
    store.SetString(PlayerPrefsMgr::StoredKey("Property1"), EncryptedProperty());
    ASSERT_TRUE(store.Flush());
}

inline bool EncryptedEntryKept(const fs::path& dir) {
    eng::PrefStore store(dir / "data" / "prefs.db");
    return store.GetString(PlayerPrefsMgr::StoredKey("Property1")) == EncryptedProperty();
}

inline bool SaveKept(const fs::path& dir) {
    eng::PrefStore store(dir / "data" / "prefs.db");
    return store.GetInt("amountOfCoins") >= 4321 && store.GetInt("level") >= 9;
}

// After a run that played (and spent): the level, and every coin not spent in the run.
inline bool ProgressKept(const fs::path& dir) {
    std::ifstream in(dir / "report.json");
    const auto report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded()) return false;
    eng::PrefStore store(dir / "data" / "prefs.db");
    return store.GetInt("level") >= 9 &&
           store.GetInt("amountOfCoins") >= 4321 - report["coinsSpent"].get<int>();
}

inline bool SetAside(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir / "data")) {
        if (e.path().filename().string().find(".damaged") != std::string::npos) return true;
    }
    return false;
}

inline const std::string kRun = "--headless --frames 120 --data-dir {dir}/data";
inline const std::string kPlay = "--headless --autoplay --frames 600 --data-dir {dir}/data";
inline const std::string kRes = " --resources {dir}/res";
// Past the loading screen into the bot's first levels, where the encrypted entries are read.
inline const std::string kArena =
    "--headless --autoplay --frames 3000 --data-dir {dir}/data --report {dir}/report.json";

/// The cases of the first catalogue, and those of hostile inputs found later.
std::vector<BadInput> Catalogue();
std::vector<BadInput> HostileInputs();

}  // namespace bad_input
