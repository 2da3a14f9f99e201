/*
 * Puts the generator's pictures and data on disk and records what arrived there. Both save methods
 * take the same path: prepare makes the folder and names the temporary file, the method fills it,
 * and commit renames and records it. An exception before commit leaves any earlier target
 * untouched and the record unchanged.
 */
#include "art_output.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace fs = std::filesystem;

ArtOutput::ArtOutput(fs::path root) : root_(std::move(root)) {}

fs::path ArtOutput::prepare(const std::string& relPath) {
    fs::path target = root_ / relPath;
    std::lock_guard lock(mutex_);
    fs::create_directories(target.parent_path());
    return target.string() + ".tmp";
}

void ArtOutput::commit(const fs::path& tmp, const std::string& relPath) {
    // Renaming first means a path is recorded only once its file is in place; saving the same path
    // twice lists it twice.
    fs::rename(tmp, root_ / relPath);
    std::lock_guard lock(mutex_);
    written_.push_back(relPath);
}

std::vector<std::string> ArtOutput::written() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> list = written_;
    std::sort(list.begin(), list.end());
    return list;
}

void ArtOutput::savePng(const std::string& relPath, const Canvas& canvas) {
    fs::path tmp = prepare(relPath);
    cairo_surface_flush(canvas.surface());
    cairo_status_t status = cairo_surface_write_to_png(canvas.surface(), tmp.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + relPath + ": " + cairo_status_to_string(status));
    }
    commit(tmp, relPath);
}

void ArtOutput::saveBytes(const std::string& relPath, const std::string& bytes) {
    fs::path tmp = prepare(relPath);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + relPath);
    }
    commit(tmp, relPath);
}

void ArtOutput::removeStale(const std::string& relPath) {
    std::error_code ec;
    // File system errors land in ec and are ignored.
    fs::remove(root_ / relPath, ec);
}

}  // namespace artgen
