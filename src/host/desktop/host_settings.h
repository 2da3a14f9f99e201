#pragma once
// What the desktop host answers in place of the phone's host: switches, A/B values, version
// data, the cash text and the scripted cash-reward replies. Read from JSON files in layers: the
// shipped defaults, then the player's own file; each member present in a later file wins.
#include <filesystem>
#include <string>
#include <vector>

struct HostSettings {
    /// The cash-reward programme (GetLuckyDogSwitchBridge, IsLuckyDogReadyBridge).
    bool cashReward = false;
    /// A/B answers, as JSON texts.
    std::string levelTargetAB = R"({"variable_a":2,"variable_b":5,"variable_c":5})";
    std::string closeDelayAB = R"({"dealyTime":2})";
    std::string versionCodeAB = R"({"version":1})";
    int versionCode = 1;
    std::string versionName = "1.0.0";
    /// The cash balance text of the programme.
    std::string cash = "0.00";
    /// Payloads of the cash-reward replies ("1:0.35"), used in turn, round and round. When
    /// there are none, the simulated programme answers (CashProgramme).
    std::vector<std::string> cashRewardReplies;
    /// The simulated programme's network is down: every reward request answers "0".
    bool offline = false;
    /// What the simulated programme may pay in a day, in cents: enough for a long session
    /// (about 100 passed levels).
    int dailyCashBudgetCents = 2000;
    /// The balance from which the desktop's cash-out screen would pay out, in cents.
    int cashOutThresholdCents = 10000;
    /// The analytics file is moved aside when a line would take it past this size, in KiB (at
    /// least 16).
    int analyticsRotateKiB = 4096;
    /// Payload of the currency-rate reply.
    std::string currencyRate = "1";
    /// Payload of the daily-challenge reply.
    std::string dailyChallengeReply = "0";
    /// A full-screen ad after every n-th passed level; 0 shows none. None by default: on a
    /// desktop they only interrupt (settings turn them on to exercise the seam).
    int fullAdEveryLevels = 0;
    /// Whether the banner strip shows when the game asks for it; off by default, for the same
    /// reason. Rewarded videos always stay: the player chooses them.
    bool banner = false;
    /// The device information text.
    std::string devicesInfo = R"({"platform":"desktop"})";
    /// Page of the reward programme and of its cash-out, opened in the browser when set.
    std::string programmePage;
    std::string cashOutPage;

    /// Applies the members found in a JSON file over these. A missing or malformed file, or a
    /// member of the wrong kind, is logged and leaves the values as they were. Returns whether
    /// the file was read.
    bool Apply(const std::filesystem::path& file);
    /// Applies the members of a JSON text; source names it in log lines.
    bool ApplyText(const std::string& text, const std::string& source);

    /// The settings the game starts with: the shipped file (<resources>/host_settings.json),
    /// then the player's (<data dir>/host_settings.json) if there is one, or file instead of
    /// the player's when given (--host-settings).
    static HostSettings Load(const std::filesystem::path& file = {});

    static constexpr const char* kFileName = "host_settings.json";
};
