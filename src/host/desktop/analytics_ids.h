#pragma once
// What makes each analytics line unique and ordered for a pipeline: the install's id (random,
// made at the first start and kept), the session's id (random, new at each launch) and a
// sequence number that only grows for the install, across launches and crashes. Numbers are
// reserved in blocks in a small state file before they are handed out, so a killed run leaves
// a gap, never a repeat.
#include <cstdint>
#include <filesystem>
#include <string>

class AnalyticsIds {
  public:
    /// stateFile: where the install id and the next free number are kept. lastLine: the last
    /// line of the current analytics file, read when the state file is missing or damaged so
    /// numbers go on from there.
    AnalyticsIds(std::filesystem::path stateFile, const std::string& lastLine = {});

    const std::string& install() const { return install_; }
    const std::string& session() const { return session_; }
    /// The next number of the install; -1 when no block could be reserved (the state file
    /// cannot be written), so that no number is handed out twice.
    int64_t Next();

    /// A random version 4 UUID in its text form.
    static std::string NewId();
    static constexpr const char* kFileName = "analytics-state.json";
    /// Numbers reserved with one write of the state file.
    static constexpr int64_t kBlock = 256;

  private:
    bool Load();
    void FromLine(const std::string& line);
    bool Reserve();

    std::filesystem::path file_;
    std::string install_, session_;
    int64_t next_ = 0;      // the next number to hand out
    int64_t reserved_ = 0;  // the first number not yet reserved in the file
    bool failed_ = false;
};
