/*
 * Hands out event numbers from memory, but only below a limit already saved on disk. The
 * constructor restores the install id and that limit through Load, or failing that through
 * FromLine, and otherwise starts a new install at 0. Next then counts next_ up to reserved_ and
 * calls Reserve when the two meet, which writes the raised limit before any number under it is
 * used.
 */
#include "host/desktop/analytics_ids.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>

#include "engine/core/log.h"

namespace {

bool IsId(const nlohmann::json& v) {
    static const std::regex uuid(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return v.is_string() && std::regex_match(v.get<std::string>(), uuid);
}

bool IsNumber(const nlohmann::json& v) {
    return v.is_number_integer() && v.get<int64_t>() >= 0;
}

// Writes text to path through a temporary file, synced before it replaces the old one.
bool WriteDurably(const std::filesystem::path& path, const std::string& text, std::string& error) {
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Synced before the rename, so that a crash cannot leave the final name on contents that never
    // reached the disk.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

std::string AnalyticsIds::NewId() {
    std::random_device device;
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char b[16];
    for (auto& c : b) c = static_cast<unsigned char>(byte(device));
    // Only the top bits are replaced: a byte of ff becomes 4f here and bf on the next line.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

AnalyticsIds::AnalyticsIds(std::filesystem::path stateFile, const std::string& lastLine)
    : file_(std::move(stateFile)), session_(NewId()) {
    if (!Load()) FromLine(lastLine);
    if (install_.empty()) install_ = NewId();
    // Starting at the limit makes the first Next reserve a block, because numbers below it may
    // have gone out in an earlier run.
    next_ = reserved_;
}

bool AnalyticsIds::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const auto state = nlohmann::json::parse(text.str(), nullptr, false);
    // Unparsable text gives a discarded value, which is no object, and a missing key gives null,
    // which fails its check; neither throws.
    if (!state.is_object() || !IsId(state.value("install", nlohmann::json())) ||
        !IsNumber(state.value("nextSeq", nlohmann::json()))) {
        eng::Log::Warning("the analytics state " + file_.string() +
                          " is damaged; numbering goes on from the last analytics line");
        return false;
    }
    install_ = state["install"].get<std::string>();
    reserved_ = state["nextSeq"].get<int64_t>();
    return true;
}

void AnalyticsIds::FromLine(const std::string& line) {
    const auto last = nlohmann::json::parse(line, nullptr, false);
    if (!last.is_object() || !IsId(last.value("install", nlohmann::json())) ||
        !IsNumber(last.value("seq", nlohmann::json())))
        return;
    // A last seq of 300 makes numbering go on from 300 + 1 + 256 = 557.
    install_ = last["install"].get<std::string>();
    // Past anything the lost file may have reserved after that line.
    reserved_ = last["seq"].get<int64_t>() + 1 + kBlock;
}

bool AnalyticsIds::Reserve() {
    if (failed_) return false;
    const nlohmann::json state = {{"install", install_}, {"nextSeq", reserved_ + kBlock}};
    std::string error;
    // On a new install the file says 256 before 0 to 255 are handed out; if the run is killed
    // after 10 of them, the next one starts at 256.
    if (!WriteDurably(file_, state.dump() + "\n", error)) {
        failed_ = true;
        eng::Log::Error("the analytics state cannot be written to " + file_.string() + ": " +
                        error + "; events are not written");
        return false;
    }
    reserved_ += kBlock;
    return true;
}

int64_t AnalyticsIds::Next() {
    if (next_ >= reserved_ && !Reserve()) return -1;
    return next_++;
}
