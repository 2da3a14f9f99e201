// Feeds arbitrary text to the scene and template readers as a resource file: the first byte
// picks a scene or a template; the template is then copied, as the pool does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/world.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        eng::Log::SetEchoToStderr(false);
        const fs::path d =
            fs::temp_directory_path() / ("orb-fuzz-scene-" + std::to_string(::getpid()));
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "Templates");
        eng::Paths::SetResourceDir(d);
        return d;
    }();
    if (size == 0) return 0;
    const bool scene = data[0] % 2 == 0;
    {
        std::ofstream out(scene ? dir / "scenes/fuzz.json" : dir / "Templates/fuzz.json",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    }
    if (scene) {
        eng::SceneBuilder::ForgetFiles();
        (void)eng::SceneBuilder::LoadScene("fuzz");
    } else {
        eng::Templates::Clear();
        if (eng::GameObject* original = eng::Templates::Load("Templates/fuzz")) {
            (void)eng::SceneBuilder::Clone(*original);
        }
    }
    return 0;
}
