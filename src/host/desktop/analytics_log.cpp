#include "host/desktop/analytics_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

AnalyticsLog::~AnalyticsLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool AnalyticsLog::Open() {
    if (fd_ >= 0) return true;
    if (failed_) return false;
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        failed_ = true;
        eng::Log::Error("analytics cannot be written to " + file_.string() + ": " +
                        std::strerror(errno));
        return false;
    }
    // An older file keeps its mode on open; events are the player's own business.
    ::fchmod(fd_, 0600);
    return true;
}

bool AnalyticsLog::Append(std::string_view operationCode, std::string_view statisticsObject,
                          std::string_view entrance, std::string_view tab,
                          std::string_view remark) {
    if (!Open()) return false;
    const auto now = eng::Application::Now().time_since_epoch();
    nlohmann::ordered_json line;
    line["t"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    line["operationCode"] = operationCode;
    line["statisticsObject"] = statisticsObject;
    line["entrance"] = entrance;
    line["tab"] = tab;
    line["remark"] = remark;
    // Text that is not valid UTF-8 (a player's feedback) is kept with replacement characters.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write per line with O_APPEND: a line is never interleaved or left in a buffer.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            eng::Log::Error("analytics line could not be written to " + file_.string() + ": " +
                            std::strerror(errno));
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
