/*
 * Writes each log line to stderr, to an optional file and to the attached sinks. Info, Warning,
 * Error and Trace all end in Write, which filters by level, prints under the mutex and then calls
 * the sinks after releasing it. The same mutex guards every setting, so lines from several threads
 * do not mix and a file is not closed in the middle of a write.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/process_state.h"

namespace eng {

// Restores the two switches only; an open file and the sinks stay attached.
ORB_REGISTER_RESET(ResetStage::Services, [] {
    Log::SetEnabled(true);
    Log::SetEchoToStderr(true);
});
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    std::FILE* file = nullptr;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error     ? "[error] "
           : level == LogLevel::Warning ? "[warn] "
                                        : "[info] ";
}

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::vector<std::pair<int, Log::Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The switch adds the detail; warnings and errors are always written.
        if (!s.enabled && level == LogLevel::Info) return;
        // A string_view need not end in a null, so the length is passed as the precision, which
        // printf takes as an int.
        const int length = static_cast<int>(line.size());
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), length, line.data());
        if (s.file) {
            const std::time_t now = std::time(nullptr);
            std::tm utc{};
            gmtime_r(&now, &utc);
            // The stamp takes 21 characters with its trailing space, 22 with the terminator.
            char stamp[24];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
            std::fprintf(s.file, "%s%s%.*s\n", stamp, Prefix(level), length, line.data());
            // Flushed line by line, so a crash does not lose lines still in the buffer.
            std::fflush(s.file);
        }
        // Copied so the sinks can run without the lock: a sink that logs or removes itself would
        // otherwise deadlock. A sink removed meanwhile may still get this line.
        sinks = s.sinks;
    }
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
    // On failure, as for a missing file, file_size returns the largest value, which passes the
    // comparison; the check of ec then stops the rename.
    if (std::filesystem::file_size(file, ec) > keepBytes && !ec) {
        auto old = file;
        old += ".1";
        // Replaces an earlier ".1", so one old file is kept. If the rename fails, the log goes on
        // in the large file.
        std::filesystem::rename(file, old, ec);
    }
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    std::FILE* opened = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    // Once fdopen succeeds the stream owns the descriptor; only on failure must it be closed here.
    if (fd >= 0 && !opened) ::close(fd);
    std::lock_guard lock(State().mutex);
    // The previous file is closed even when the new one did not open, so file logging then stops.
    if (State().file) std::fclose(State().file);
    State().file = opened;
    return opened != nullptr;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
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
