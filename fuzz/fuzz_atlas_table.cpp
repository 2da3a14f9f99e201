// Feeds arbitrary text to the reader of the atlas table the art generator writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/atlas_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No resource folder: a page is never decoded, only its place and size checked.
    static const bool quiet = (eng::Log::SetEchoToStderr(false),
                               eng::Paths::SetResourceDir("/nonexistent/orb-fuzz"), true);
    (void)quiet;
    eng::AtlasPages pages(std::string(reinterpret_cast<const char*>(data), size));
    // Asking for a picture looks its page up (and finds no file for it).
    (void)pages.Find("Balls/balls_0");
    return 0;
}
