/*
 * Settings are built in layers over the initial values of the struct. Load applies the shipped
 * file and then at most one more; Apply reads a file and hands its text to ApplyText, which checks
 * and parses it and lets a Reader copy the members it knows. A failure at any stage is logged and
 * keeps what the earlier layers set, so loading always ends with usable values.
 */
#include "host/desktop/host_settings.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace {

using nlohmann::json;

// Each reader takes the member when it has the right kind; a wrong kind is logged.
class Reader {
  public:
    Reader(const json& data, const std::string& source) : data_(data), source_(source) {}

    void Bool(const char* name, bool& out) {
        // Both arms of the conditional must have type void because Wrong returns nothing, hence
        // the cast around the assignment. A member that is present but null is found, and so is
        // logged as a wrong kind, unlike an absent one.
        if (const json* v = Find(name))
            v->is_boolean() ? void(out = v->get<bool>()) : Wrong(name, "true or false");
    }
    void Int(const char* name, int& out) {
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
        // each has its own range test. 3000000000 is refused for exceeding 2147483647, and 2.0 is
        // refused because it is a floating-point value.
        if (const json* v = Find(name)) {
            // A number past INT64_MAX is unsigned: read as signed it would wrap round.
            const bool fits = v->is_number_unsigned()
                                  ? v->get<uint64_t>() <= INT32_MAX
                                  : v->is_number_integer() && v->get<int64_t>() >= INT32_MIN &&
                                        v->get<int64_t>() <= INT32_MAX;
            if (fits) {
                out = v->get<int>();
            } else {
                Wrong(name, "a 32-bit integer");
            }
        }
    }
    void Text(const char* name, std::string& out) {
        if (const json* v = Find(name))
            v->is_string() ? void(out = v->get<std::string>()) : Wrong(name, "a text");
    }
    /// A JSON answer: written in the file as an object, or as a text holding one.
    void JsonText(const char* name, std::string& out) {
        const json* v = Find(name);
        if (!v) return;
        if (v->is_object()) {
            // The object goes back to compact text, so {"version": 2} is stored as {"version":2};
            // a member given as text is kept exactly as written.
            out = v->dump();
        } else if (v->is_string() && json::accept(v->get<std::string>())) {
            out = v->get<std::string>();
        } else {
            Wrong(name, "a JSON object");
        }
    }
    void Texts(const char* name, std::vector<std::string>& out) {
        const json* v = Find(name);
        if (!v) return;
        // Collected apart from out, so that a list with a bad item cannot leave half of itself
        // behind.
        std::vector<std::string> texts;
        if (v->is_array()) {
            for (const json& item : *v) {
                if (!item.is_string()) break;
                texts.push_back(item.get<std::string>());
            }
        }
        // The loop stops at the first item that is no text, so a shorter result reveals it: ["a",
        // 5, "b"] yields 1 of 3 and is refused. An empty list matches 0 with 0 and clears the
        // earlier one.
        if (!v->is_array() || texts.size() != v->size()) return Wrong(name, "a list of texts");
        out = std::move(texts);
    }

  private:
    const json* Find(const char* name) const {
        auto it = data_.find(name);
        return it == data_.end() ? nullptr : &*it;
    }
    void Wrong(const char* name, const char* expected) const {
        eng::Log::Error("host settings " + source_ + ": \"" + name + "\" should be " + expected +
                        "; the earlier value stays");
    }
    // References, not copies: the parsed document and the source name must outlive the Reader, as
    // they do in ApplyText.
    const json& data_;
    const std::string& source_;
};

}  // namespace

bool HostSettings::ApplyText(const std::string& text, const std::string& source) {
    // Tested on the raw text before parsing, so that no deeper document reaches the parser or
    // dump(), which recurses once per level.
    if (!eng::JsonNestingWithin(text)) {
        eng::Log::Error("host settings " + source + " nests deeper than " +
                        std::to_string(eng::kMaxJsonDepth) + " levels; defaults used");
        return false;
    }
    // Without exceptions a syntax error gives a discarded value, which is no object, so malformed
    // text and a top-level array both end in the branch below.
    json data = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!data.is_object()) {
        eng::Log::Error("host settings " + source + " is not a JSON object; defaults used");
        return false;
    }
    // Members are looked up by name, one by one: a refused one does not stop the rest, and a name
    // not asked for here is ignored without a log line.
    Reader r(data, source);
    r.Bool("cashReward", cashReward);
    r.JsonText("levelTargetAB", levelTargetAB);
    r.JsonText("closeDelayAB", closeDelayAB);
    r.JsonText("versionCodeAB", versionCodeAB);
    r.Int("versionCode", versionCode);
    r.Text("versionName", versionName);
    r.Text("cash", cash);
    r.Texts("cashRewardReplies", cashRewardReplies);
    r.Bool("offline", offline);
    r.Int("dailyCashBudgetCents", dailyCashBudgetCents);
    r.Int("analyticsRotateKiB", analyticsRotateKiB);
    r.Int("cashOutThresholdCents", cashOutThresholdCents);
    r.Text("currencyRate", currencyRate);
    r.Text("dailyChallengeReply", dailyChallengeReply);
    r.Int("fullAdEveryLevels", fullAdEveryLevels);
    r.Bool("banner", banner);
    r.JsonText("devicesInfo", devicesInfo);
    r.Text("programmePage", programmePage);
    r.Text("cashOutPage", cashOutPage);
    return true;
}

bool HostSettings::Apply(const std::filesystem::path& file) {
    auto text = eng::Paths::ReadFile(file);
    if (!text) {
        eng::Log::Error("host settings " + file.string() + " could not be read; defaults used");
        return false;
    }
    return ApplyText(*text, file.string());
}

HostSettings HostSettings::Load(const std::filesystem::path& file) {
    HostSettings settings;
    // The result is ignored on purpose of the layering: if this file fails, the struct's initial
    // values serve as the base for the next.
    settings.Apply(eng::Paths::ResourceDir() / kFileName);
    if (!file.empty()) {
        settings.Apply(file);
    } else {
        std::error_code ec;
        const auto own = eng::Paths::DataDir() / kFileName;
        // The player's file is optional, so its existence is tested first; Apply would log an
        // absent one as an error. The error_code form reports a failed test as false instead of
        // throwing.
        if (std::filesystem::exists(own, ec)) settings.Apply(own);
    }
    return settings;
}
