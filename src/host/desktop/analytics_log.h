#pragma once
// Where the desktop host keeps the analytics events: one JSON object per line, appended to a
// file only the player can read, each line written out as it comes. Each line carries the
// host's stream fields (design/analytics.schema.json) before the event's own five; the file
// is rotated at a size, keeping three older ones.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "host/desktop/analytics_ids.h"

class AnalyticsLog {
  public:
    /// rotateBytes: the size at which the file is moved aside (to .1, .1 to .2, .2 to .3).
    explicit AnalyticsLog(std::filesystem::path file, uint64_t rotateBytes = kRotateBytes);
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;
    ~AnalyticsLog();

    /// Appends {"schema":1,"app":<version>,"install":<id>,"session":<id>,"seq":<n>,
    /// "t":<ms since 1970 UTC>,"operationCode":...,"statisticsObject":...,"entrance":...,
    /// "tab":...,"remark":...}; the five are the event's texts as sent. False (logged once)
    /// when the file cannot be written.
    bool Append(std::string_view operationCode, std::string_view statisticsObject,
                std::string_view entrance, std::string_view tab, std::string_view remark);

    /// Hands each line (without its newline) to sink instead of the file: the web page keeps
    /// them. The ids stay in the file's folder. The sink answers false when it lost the line.
    using Sink = std::function<bool(const std::string& line)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    const std::filesystem::path& file() const { return file_; }
    /// The install and session ids (made on the first event).
    const AnalyticsIds* ids() const { return ids_ ? &*ids_ : nullptr; }
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr int kSchema = 1;
    static constexpr uint64_t kRotateBytes = 4u << 20;
    static constexpr int kKeptFiles = 3;

  private:
    bool Open();
    AnalyticsIds& Ids();
    bool RotateIfFull(size_t adding);
    bool WriteLine(const std::string& text);
    void WriteText(int64_t seq, int64_t ms, std::string_view operationCode,
                   std::string_view statisticsObject, std::string_view entrance,
                   std::string_view tab, std::string_view remark);

    std::filesystem::path file_;
    uint64_t rotateBytes_;
    std::optional<AnalyticsIds> ids_;
    Sink sink_;
    int fd_ = -1;
    bool failed_ = false;
    bool writeFailing_ = false;  // the last line could not be written (logged once)
    // The line's object and text, kept from one event to the next: each event rewrites the
    // values in place instead of building both anew.
    std::unique_ptr<nlohmann::ordered_json> line_;
    std::string text_;
};
