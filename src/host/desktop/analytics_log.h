#pragma once
// Where the desktop host keeps the analytics events: one JSON object per line, appended to a
// file only the player can read, each line written out as it comes.
#include <filesystem>
#include <string_view>

class AnalyticsLog {
  public:
    explicit AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;
    ~AnalyticsLog();

    /// Appends {"t":<ms since 1970 UTC>,"operationCode":...,"statisticsObject":...,
    /// "entrance":...,"tab":...,"remark":...}. False (logged once) when the file cannot be
    /// written.
    bool Append(std::string_view operationCode, std::string_view statisticsObject,
                std::string_view entrance, std::string_view tab, std::string_view remark);

    const std::filesystem::path& file() const { return file_; }
    static constexpr const char* kFileName = "analytics.jsonl";

  private:
    bool Open();

    std::filesystem::path file_;
    int fd_ = -1;
    bool failed_ = false;
};
