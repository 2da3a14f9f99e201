/*
 * Settles where the resources and the player's data live, and reads files whole. Each folder is
 * kept in a function-local static that the first request fills and later ones reuse, so a folder
 * set beforehand keeps the environment from being asked. The getters return references to those
 * statics, and a later set changes what a held reference shows. A text resource passes the name
 * check, then a search over endings, then the same whole-file read that is open to other callers.
 */
#include "engine/core/paths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/regular_file.h"

namespace eng {
namespace {

std::filesystem::path& ResourceDirRef() {
    ORB_KEPT_ACROSS_RESETS("set by whoever starts the process; each test sets its own");
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path& DataDirRef() {
    ORB_KEPT_ACROSS_RESETS("set by whoever starts the process; each test sets its own");
    static std::filesystem::path dir;
    return dir;
}

// The link names the running binary whatever the working folder is; when it cannot be read, the
// working folder stands in.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

std::filesystem::path Paths::FindInstalledResources(const std::filesystem::path& exeDir) {
    // A build folder keeps them beside the binary; an installed game (P/bin/orbstrike) in
    // P/share/orbstrike, wherever P is.
    const std::filesystem::path candidates[] = {exeDir / "resources",
                                                exeDir.parent_path() / "share" / "orbstrike"};
    for (const auto& candidate : candidates) {
        std::error_code ec;
        // With an error code, a candidate that cannot be looked at counts as absent instead of
        // throwing.
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return candidates[0];
}

const std::filesystem::path& Paths::ResourceDir() {
    auto& dir = ResourceDirRef();
    if (dir.empty()) {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("ORB_RESOURCES"); env && *env) {
            dir = env;
        } else {
            dir = FindInstalledResources(ExecutableDir());
        }
    }
    return dir;
}

// An empty path makes the next ResourceDir() search again.
void Paths::SetResourceDir(std::filesystem::path dir) {
    ResourceDirRef() = std::move(dir);
}

std::filesystem::path Paths::DefaultDataDir() {
    // A relative value is no valid setting of either variable: it would move with the working
    // folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "orbstrike";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".local/share/orbstrike";
    }
    return {};
}

const std::filesystem::path& Paths::DataDir() {
    auto& dir = DataDirRef();
    if (dir.empty()) dir = DefaultDataDir();
    std::error_code ec;
    // Checked on every call, so a folder deleted during the run is made again.
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            Log::Error("cannot create data folder " + dir.string() + ": " + ec.message());
        } else {
            // Missing parents are created too, but only the last folder gets this mode. A folder
            // that already existed keeps its own.
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
    }
    return dir;
}

void Paths::SetDataDir(std::filesystem::path dir) {
    DataDirRef() = std::move(dir);
}

std::optional<std::string> Paths::ReadFile(const std::filesystem::path& file) {
    // A FIFO in a file's place would block the read until something writes to it.
    if (const std::string other = NotRegularFile(file); !other.empty()) {
        Log::Error(other + "; not read");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file sets the fail bit on out, not on in, so it comes back as an empty string and
    // not as nullopt.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

bool Paths::SafeResourceName(std::string_view name) {
    // Joining an absolute name to the resource folder would replace the folder, and a NUL would
    // end the name early in a system call. The ".." test is plain text search, so "a..b" is
    // refused as well.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::string> Paths::ReadResourceText(std::string_view path) {
    if (!SafeResourceName(path)) return std::nullopt;
    const auto base = ResourceDir() / std::filesystem::path(std::string(path));
    for (const char* ext : {"", ".json", ".txt"}) {
        auto candidate = base;
        // Appends to the whole name: "cfg.v2" becomes "cfg.v2.json", where replacing the extension
        // would lose ".v2".
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return ReadFile(candidate);
    }
    return std::nullopt;
}

}  // namespace eng
