#include "engine/prefs/player_prefs.h"

#include <memory>

#include "engine/core/paths.h"
#include "engine/core/process_state.h"

namespace eng {
namespace {

std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

// Closed: the next use opens the file in the data folder.
ORB_REGISTER_RESET(ResetStage::Services, "PlayerPrefs", [] { Current().reset(); });

}  // namespace

PrefStore& PlayerPrefs::Store() {
    auto& store = Current();
    if (!store) store = std::make_unique<PrefStore>(Paths::DataDir() / kFileName);
    return *store;
}

void PlayerPrefs::Open(std::filesystem::path file) {
    auto& store = Current();
    store.reset();  // close the old file before the new one may open the same path
    store = std::make_unique<PrefStore>(std::move(file));
}

}  // namespace eng
