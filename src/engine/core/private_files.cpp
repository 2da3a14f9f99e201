/*
 * Narrows the process umask and remembers the earlier value.
 */
#include "engine/core/private_files.h"

#include <sys/stat.h>

#include <optional>

namespace eng::PrivateFiles {
namespace {

std::optional<mode_t>& Saved() {
    static std::optional<mode_t> saved;
    return saved;
}

}  // namespace

void Enable() {
    const mode_t before = ::umask(077);
    // A second Enable reads back 077, so only the first value is kept.
    if (!Saved()) Saved() = before;
}

mode_t UserUmask() {
    if (Saved()) return *Saved();
    const mode_t current = ::umask(077);
    ::umask(current);
    return current;
}

}  // namespace eng::PrivateFiles
