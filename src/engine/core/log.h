#pragma once
// Logging with one global switch. Lines go to stderr and to any attached sinks (the in-game
// console, tests). Error lines are written whenever logging is on, like the info lines.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Turns all logging on or off (the host's debug switch).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// Stops echoing to stderr (tests and benchmarks keep their output clean).
    static void SetEchoToStderr(bool echo);

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    /// Adds a sink that sees every line written while logging is on; returns its id.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace eng
