// Feeds arbitrary text to the encrypted store as the stored form of entries: Base64, AES-CBC,
// the zero padding, UTF-8, and the integer, number, long and moment texts read from it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/player_prefs_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::Log::SetEchoToStderr(false);
        // The store lives in memory for the fuzz run: it is never flushed.
        eng::Paths::SetDataDir(std::filesystem::temp_directory_path() /
                               ("orb-fuzz-stored-" + std::to_string(::getpid())));
        return true;
    }();
    (void)ready;
    const std::string stored(reinterpret_cast<const char*>(data), size);
    eng::PrefStore& store = eng::PlayerPrefs::Store();
    for (const char* name :
         {"fuzzText", "Property1", "_InstallTime", "GetRetryTime0", "fuzzLong"}) {
        store.SetString(PlayerPrefsMgr::StoredKey(name), stored);
    }
    PlayerPrefsMgr::ResetInstance();  // a fresh cache: every read decrypts
    PlayerPrefsMgr& mgr = PlayerPrefsMgr::Instance();
    volatile size_t sink = mgr.GetString("fuzzText").size();
    sink = sink + static_cast<size_t>(mgr.Property1());
    sink = sink + static_cast<size_t>(mgr.InstallTime());
    sink = sink + static_cast<size_t>(mgr.GetRetryTime(0).time_since_epoch().count() & 1);
    sink = sink + static_cast<size_t>(mgr.GetLong("fuzzLong"));
    (void)sink;
    return 0;
}
