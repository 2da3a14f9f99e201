#pragma once
// Where the game finds its resources and keeps the player's data.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Paths {
  public:
    /// Folder of the built resources: as set, else $ORB_RESOURCES, else found from the
    /// executable's folder by FindInstalledResources.
    static const std::filesystem::path& ResourceDir();
    /// "resources" beside the executable (a build folder) or, when that is missing,
    /// "../share/orbstrike" from it (an installed game); the first when neither exists.
    static std::filesystem::path FindInstalledResources(const std::filesystem::path& exeDir);
    static void SetResourceDir(std::filesystem::path dir);
    /// The player's data folder: --data-dir, else $XDG_DATA_HOME/orbstrike, else
    /// ~/.local/share/orbstrike. Created (mode 0700) on first use.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    /// Default data folder from the environment, without creating it; empty when neither
    /// XDG_DATA_HOME nor HOME holds an absolute path.
    static std::filesystem::path DefaultDataDir();
    /// Whether a resource name taken from data stays inside the resource folder: not empty, not
    /// absolute, no "..", no NUL. Names that fail are refused by every loader.
    static bool SafeResourceName(std::string_view name);
    /// Reads a resource file as text; "Data/GlobalCfg" tries the exact name, then ".json" and
    /// ".txt". Missing: nullopt (the caller logs).
    static std::optional<std::string> ReadResourceText(std::string_view path);
    /// Reads any file whole; nullopt when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace eng
