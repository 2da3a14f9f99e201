// Feeds arbitrary text to the desktop host's settings reader as a settings file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "host/desktop/host_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    HostSettings settings;
    settings.ApplyText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
