/*
 * Keeps the files of the process private through its umask, remembers the umask it replaced, and
 * narrows files that already exist.
 */
#include "engine/core/private_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "engine/core/process_state.h"

namespace eng::PrivateFiles {
namespace {

std::optional<mode_t>& Saved() {
    ORB_KEPT_ACROSS_RESETS("the umask the process started with");
    static std::optional<mode_t> saved;
    return saved;
}

}  // namespace

void Enable() {
    const mode_t before = ::umask(077);
    // Only the first call saves; a second would record 077 as the user's own.
    if (!Saved()) Saved() = before;
}

int NarrowFiles(const std::filesystem::path& dir) {
    int narrowed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if ((st.st_mode & 077) == 0 || st.st_uid != ::geteuid()) continue;
        // Owner bits stay: 0644 becomes 0600, 0755 becomes 0700.
        if (::chmod(entry.path().c_str(), st.st_mode & 07700) == 0) ++narrowed;
    }
    return narrowed;
}

mode_t UserUmask() {
    if (Saved()) return *Saved();
    // The umask can only be read by setting it, so it is put back at once.
    const mode_t current = ::umask(077);
    ::umask(current);
    return current;
}

}  // namespace eng::PrivateFiles
