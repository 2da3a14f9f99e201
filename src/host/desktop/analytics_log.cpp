#include "host/desktop/analytics_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace {

// A line torn by a crash or a full disk is cut off at start, so that the next line does not
// run on from it and every line stays one JSON object.
void CutTornLine(int fd, const std::filesystem::path& file) {
    const std::optional<uintmax_t> cut = eng::CutTornLastLine(fd);
    if (!cut) {
        eng::Log::Warning("analytics: could not check the end of " + file.string() + ": " +
                          std::strerror(errno));
    } else if (*cut > 0) {
        eng::Log::Warning("analytics: " + file.string() + " ended in a torn line; cut back " +
                          std::to_string(*cut) + " bytes to its last whole line");
    }
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path file, uint64_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes) {}

AnalyticsLog::~AnalyticsLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool AnalyticsLog::Open() {
    if (fd_ >= 0) return true;
    if (failed_) return false;
    std::string refused;
    fd_ = eng::OpenRegularFile(file_, O_RDWR | O_CREAT | O_APPEND, 0600, refused);
    if (fd_ < 0) {
        failed_ = true;
        eng::Log::Error("analytics cannot be written to " +
                        (refused.empty() ? file_.string() + ": " + std::strerror(errno) : refused));
        return false;
    }
    // An older file keeps its mode on open; events are the player's own business.
    ::fchmod(fd_, 0600);
    CutTornLine(fd_, file_);
    return true;
}

namespace {

// The last complete line of a file (its last 64 KiB are enough for any event line).
std::string LastLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > 65536 ? size - 65536 : 0;
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!tail.empty() && tail.back() == '\n') tail.pop_back();
    const size_t start = tail.rfind('\n');
    return start == std::string::npos ? (from == 0 ? tail : std::string()) : tail.substr(start + 1);
}

}  // namespace

AnalyticsIds& AnalyticsLog::Ids() {
    if (!ids_) ids_.emplace(file_.parent_path() / AnalyticsIds::kFileName, LastLine(file_));
    return *ids_;
}

// Before a line that would take the file past its size: .2 becomes .3 (the oldest goes), .1
// becomes .2, the file becomes .1, and a new file is started.
bool AnalyticsLog::RotateIfFull(size_t adding) {
    struct stat st {};
    const uint64_t size = ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    if (size == 0 || size + adding <= rotateBytes_) return true;
    ::close(fd_);
    fd_ = -1;
    auto aside = [this](int n) {
        return std::filesystem::path(file_.string() + "." + std::to_string(n));
    };
    std::error_code ec;
    for (int n = kKeptFiles - 1; n >= 1 && !ec; --n) {
        if (std::filesystem::exists(aside(n))) std::filesystem::rename(aside(n), aside(n + 1), ec);
    }
    if (!ec) std::filesystem::rename(file_, aside(1), ec);
    if (ec) {
        // Appending to the full file loses nothing; the next line tries again.
        eng::Log::Warning("analytics file " + file_.string() +
                          " could not be rotated: " + ec.message());
    }
    return Open();
}

bool AnalyticsLog::WriteLine(const std::string& text) {
    // One write per line with O_APPEND: a line is never interleaved or left in a buffer.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Once until a line goes through again: a full disk is one line, not one an event.
            if (!writeFailing_)
                eng::Log::Error("analytics line could not be written to " + file_.string() + ": " +
                                std::strerror(errno) +
                                "; later events are dropped "
                                "until there is room");
            writeFailing_ = true;
            // What was written of this line is cut off, so the next one starts a line.
            if (done > 0) eng::CutTornLastLine(fd_);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    writeFailing_ = false;
    return true;
}

bool AnalyticsLog::Append(std::string_view operationCode, std::string_view statisticsObject,
                          std::string_view entrance, std::string_view tab,
                          std::string_view remark) {
    if (!sink_ && !Open()) return false;
    AnalyticsIds& ids = Ids();
    const int64_t seq = ids.Next();
    if (seq < 0) return false;  // logged by the ids: no line without its own number
    const auto now = eng::Application::Now().time_since_epoch();
    WriteText(seq, std::chrono::duration_cast<std::chrono::milliseconds>(now).count(),
              operationCode, statisticsObject, entrance, tab, remark);
    if (sink_) return sink_(text_);
    text_ += '\n';
    if (!RotateIfFull(text_.size())) return false;
    return WriteLine(text_);
}

void AnalyticsLog::WriteText(int64_t seq, int64_t ms, std::string_view operationCode,
                             std::string_view statisticsObject, std::string_view entrance,
                             std::string_view tab, std::string_view remark) {
    using nlohmann::ordered_json;
    if (!line_) {
        line_ = std::make_unique<ordered_json>(ordered_json::object());
        ordered_json& l = *line_;
        l["schema"] = kSchema;
        l["app"] = ORB_VERSION;
        for (const char* key : {"install", "session"}) l[key] = "";
        l["seq"] = 0;
        l["t"] = 0;
        for (const char* key : {"operationCode", "statisticsObject", "entrance", "tab", "remark"})
            l[key] = "";
    }
    AnalyticsIds& ids = Ids();
    // In the order set up above; a text's room is kept for the next event's.
    auto value = std::next(line_->begin(), 2);
    const std::string_view texts[] = {ids.install(), ids.session()};
    for (std::string_view t : texts) (value++)->get_ref<std::string&>().assign(t);
    *value++ = seq;
    *value++ = ms;
    for (std::string_view t : {operationCode, statisticsObject, entrance, tab, remark})
        (value++)->get_ref<std::string&>().assign(t);
    // Text that is not valid UTF-8 (a player's feedback) is kept with replacement characters.
    text_.clear();
    nlohmann::detail::serializer<ordered_json> out(nlohmann::detail::output_adapter<char>(text_),
                                                   ' ', ordered_json::error_handler_t::replace);
    out.dump(*line_, false, false, 0);
}
