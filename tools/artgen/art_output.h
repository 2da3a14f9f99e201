// Where the generator writes: paths relative to the resource folder, folders made on demand,
// each file written to a temporary name first and renamed, so no reader ever sees half a file.
// Safe to use from several threads at once.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.h"

namespace artgen {

class ArtOutput {
  public:
    explicit ArtOutput(std::filesystem::path root);

    /// Writes the canvas as PNG to `relPath` (for example "Balls/balls_0.png"). Throws on failure.
    void savePng(const std::string& relPath, const Canvas& canvas);
    /// Writes bytes to `relPath`. Throws on failure.
    void saveBytes(const std::string& relPath, const std::string& bytes);

    /// Removes a file an earlier version wrote and this one no longer does, so it cannot shadow
    /// its replacement (a missing file is fine).
    void removeStale(const std::string& relPath);

    /// Every file written so far, relative to the root, sorted.
    std::vector<std::string> written() const;

  private:
    std::filesystem::path prepare(const std::string& relPath);
    void commit(const std::filesystem::path& tmp, const std::string& relPath);

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::vector<std::string> written_;
};

}  // namespace artgen
