#pragma once
// Logging with one global switch. Lines go to stderr, to the log file when one is open, and to
// any attached sinks (the in-game console, tests). Warnings and errors are always written; the
// switch adds the info lines.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Turns the info lines on or off (the host's debug switch).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// Stops echoing to stderr (tests and benchmarks keep their output clean).
    static void SetEchoToStderr(bool echo);

    /// Appends every line from now on to file (mode 0600), with the time in UTC. A file over
    /// keepBytes is first renamed with ".1" appended. False when it cannot be opened, or is no
    /// regular file (a FIFO would block; logged). A line repeated at once is written once and
    /// then counted; the file takes at most kMaxRunBytes from one opening, and one that cannot
    /// be written (a full disk) is given up with one line.
    static bool OpenFile(const std::filesystem::path& file, uintmax_t keepBytes = 1 << 20);
    static constexpr uintmax_t kMaxRunBytes = uintmax_t{16} << 20;
    static void CloseFile();

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    /// A diagnostic line written at error level, but only while the switch is on: the game's
    /// own trace of what it does (the view now open, the A/B values it got).
    static void Trace(std::string_view line);

    /// Adds a sink that sees every line that is written; returns its id.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace eng
