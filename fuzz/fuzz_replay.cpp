// Feeds arbitrary text to the input script reader, then plays what it kept for a few frames'
// worth of events.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto events = eng::InputScript::Parse(text, "fuzz");
    for (size_t i = 0; i < events.size() && i < 64; ++i) {
        eng::ApplyInputEvent(events[i]);
        (void)eng::InputScript::Format(events[i]);
    }
    eng::Input::Reset();
    return 0;
}
