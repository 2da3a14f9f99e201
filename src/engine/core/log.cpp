#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/regular_file.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Services, "Log", [] {
    Log::SetEnabled(true);
    Log::SetEchoToStderr(true);
});
namespace {

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error     ? "[error] "
           : level == LogLevel::Warning ? "[warn] "
                                        : "[info] ";
}

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    int file = -1;  // written with one write(2) a line: nothing waits in a buffer
    std::filesystem::path fileName;
    uintmax_t fileBytes = 0;  // written to the file in this run
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    // The last line written out, and how often it came again since.
    LogLevel lastLevel = LogLevel::Info;
    std::string last;
    long repeats = 0;

    ~LogState() {
        FlushRepeats();
        CloseFile();
    }

    void CloseFile() {
        if (file >= 0) ::close(file);
        file = -1;
    }

    // Writes all of text to the file; false (errno set) when it could not.
    bool WriteFile(const std::string& text) const {
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(file, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // One line to stderr and the file. The file takes at most Log::kMaxRunBytes a run, and a
    // file that fails (a full disk) is given up with one line on stderr.
    void Emit(LogLevel level, std::string_view line) {
        const int length = static_cast<int>(line.size());
        if (echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), length, line.data());
        if (file < 0) return;
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[24];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
        const bool full = fileBytes + line.size() > Log::kMaxRunBytes;
        const std::string text =
            full ? std::string(stamp) + "[warn] this run's log reached " +
                       std::to_string(Log::kMaxRunBytes) + " bytes; the rest goes to stderr only\n"
                 : std::string(stamp) + Prefix(level) + std::string(line) + "\n";
        if (!WriteFile(text)) {
            const int code = errno;
            std::fprintf(stderr,
                         "[warn] the log file %s cannot be written (%s); the rest of "
                         "the log goes to stderr only\n",
                         fileName.c_str(), std::strerror(code));
            CloseFile();
            return;
        }
        fileBytes += text.size();
        if (full) CloseFile();
    }

    void FlushRepeats() {
        if (repeats == 0) return;
        const long n = repeats;
        repeats = 0;
        Emit(lastLevel, "\u2026 (repeated " + std::to_string(n) + (n == 1 ? " time)" : " times)"));
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::vector<std::pair<int, Log::Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The switch adds the detail; warnings and errors are always written.
        if (!s.enabled && level == LogLevel::Info) return;
        // A line that comes again at once is counted, and the count written before the next.
        if (level == s.lastLevel && line == s.last && !s.last.empty()) {
            ++s.repeats;
        } else {
            s.FlushRepeats();
            s.Emit(level, line);
            s.lastLevel = level;
            s.last.assign(line);
        }
        sinks = s.sinks;
    }
    // Sinks (the console, tests) see every line.
    for (auto& [id, sink] : sinks) sink(level, line);
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

bool Log::OpenFile(const std::filesystem::path& file, uintmax_t keepBytes) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) &&
        std::filesystem::file_size(file, ec) > keepBytes && !ec) {
        auto old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
    }
    std::string refused;
    const int fd = OpenRegularFile(file, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0600, refused);
    if (!refused.empty()) Warning("log file " + refused + "; no log file is written");
    // An older file keeps its mode on open; the log is its player's alone.
    if (fd >= 0) ::fchmod(fd, 0600);
    std::lock_guard lock(State().mutex);
    State().FlushRepeats();
    State().CloseFile();
    State().file = fd;
    State().fileName = file;
    State().fileBytes = 0;
    return fd >= 0;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().FlushRepeats();
    State().CloseFile();
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}
void Log::Trace(std::string_view line) {
    // Enabled releases the mutex before Write takes it.
    if (Enabled()) Write(LogLevel::Error, line);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids are not reused, so removing an old id twice cannot hit a newer sink.
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace eng
