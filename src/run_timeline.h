#pragma once
// --timeline FILE: the run's figures once every simulated minute, one JSON object a line, with
// the seconds spent in the arena with time running and the seconds spent anywhere else (home
// screen, dialogs, loading, a stopped arena) since the start.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class RunTimeline {
  public:
    using Figures = std::function<nlohmann::ordered_json()>;

    RunTimeline(const std::string& path, Figures figures);
    /// False when the file could not be opened (logged).
    bool ok() const { return static_cast<bool>(out_); }
    /// Closes the file; false (logged) when any of it could not be written.
    bool Finish();
    /// After every frame: `inArena` when the arena runs, `frameSeconds` the frame's length.
    void OnFrame(double simulatedSeconds, double frameSeconds, bool inArena);

  private:
    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
    Figures figures_;
    int64_t minutesWritten_ = 0;
    double arenaSeconds_ = 0, screenSeconds_ = 0;
};
