/*
 * Turns scrambled table text into typed rows and keeps them for as long as the manager lives. Text
 * comes from a plain override folder or the shipped resource, then one helper decodes, trims,
 * descrambles and parses it for both kinds of table. After that the paths part: keyed tables build
 * rows through a factory and are cached by name, while messages fill a map keyed by text. The key
 * setting, the override folder and the single instance are process-wide statics, so changing the
 * key or folder does not touch a table that is already cached.
 */
#include "game/config/config_mgr.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/crypto/xor_scrambler.h"
#include "game/core/key_settings.h"
#include "game/core/table_key.h"

namespace {

constexpr std::string_view kMessageTable = "MessageCfg";

// Empty when there is no valid key: then no table can be read.
struct TableKeySetting {
    // Must stay declared above units: members are built in declaration order, and units widens the
    // finished key, one character to one UTF-16 unit.
    std::string key;
    std::u16string units;

    explicit TableKeySetting(std::string k) : key(std::move(k)), units(key.begin(), key.end()) {}
};

std::string& TableOverrideDir() {
    static std::string dir;
    return dir;
}

std::optional<TableKeySetting>& KeySettingRef() {
    static std::optional<TableKeySetting> setting;
    return setting;
}

// The key settings' one at the next use.
ORB_REGISTER_RESET(ResetStage::Services, "ConfigMgr key setting", [] { KeySettingRef().reset(); });

// Asks the key settings once and remembers the answer, even when the answer is that there is no
// key. An empty key is thus a settled state, unlike the unset optional. If SetTableKey filled the
// setting first, the key settings are not asked.
TableKeySetting& KeySetting() {
    auto& setting = KeySettingRef();
    if (!setting) setting.emplace(KeySettings::Current().tableKey.value_or(std::string()));
    return *setting;
}

std::string Name(std::string_view table) {
    return std::string(table) + ".json";
}

// Whether there is a key to descramble with; logs its absence once per table.
bool HaveKey(std::string_view table) {
    if (!KeySetting().key.empty()) return true;
    eng::Log::Error(Name(table) + " cannot be descrambled: there is no valid table key (see the " +
                    "key settings); no rows loaded");
    return false;
}

// Decodes, trims, descrambles and parses a table's text; nullopt (logged) unless it is a JSON
// array. Trimming comes before descrambling, so the key starts at the first kept character.
std::optional<nlohmann::json> ParseTableText(std::string_view table, std::string_view bytes) {
    auto units = eng::Utf8ToUtf16(bytes);
    if (!units) {
        eng::Log::Error(Name(table) + " is not UTF-8 text; no rows loaded");
        return std::nullopt;
    }
    if (!HaveKey(table)) return std::nullopt;
    std::u16string text(eng::TrimWhiteSpace(*units));
    // An array's opening '[' (0x5B) XORed with a letter from a to z lands between 0x21 and 0x3A,
    // so the trim above cannot mistake the scrambled bracket for white space and shift the key.
    eng::XorScrambler::Apply(std::span<char16_t>(text), KeySetting().units);
    // Judged on the raw text, so a table that nests too deeply is turned away before a tree is
    // built from it.
    if (!eng::JsonNestingWithin(std::u16string_view(text))) {
        eng::Log::Error(Name(table) + " nests deeper than " + std::to_string(eng::kMaxJsonDepth) +
                        " levels once descrambled; no rows loaded");
        return std::nullopt;
    }
    nlohmann::json rows;
    try {
        rows = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        eng::Log::Error(Name(table) + " is not valid JSON once descrambled (" + e.what() +
                        "); no rows loaded");
        return std::nullopt;
    }
    if (!rows.is_array()) {
        eng::Log::Error(Name(table) + " is not a JSON array of rows; no rows loaded");
        return std::nullopt;
    }
    return rows;
}

void LogNotAnObject(std::string_view table, size_t index) {
    eng::Log::Error(Name(table) + ": row " + std::to_string(index) +
                    " is not a JSON object; skipped");
}

}  // namespace

namespace {

std::optional<ConfigMgr>& InstanceRef() {
    static std::optional<ConfigMgr> instance;
    return instance;
}

// The tables read anew at the next use, from the shipped files.
ORB_REGISTER_RESET(ResetStage::State, "ConfigMgr", [] {
    // Frees the retired tables along with the cached ones, so row pointers and message references
    // must not be kept across a reset.
    InstanceRef().reset();
    TableOverrideDir().clear();
});

}  // namespace

ConfigMgr& ConfigMgr::Instance() {
    // The constructor loads the message table while the optional is still empty. Nothing it calls
    // may go through Instance(), or a second construction would start inside the first.
    if (!InstanceRef()) InstanceRef().emplace();
    return *InstanceRef();
}

ConfigMgr::ConfigMgr() {
    InitMessageConfig();
}

// A refused key leaves the current one in force. An accepted one counts from the next parse on,
// and it replaces the string that TableKey hands out by reference, so callers should not hold on
// to that reference.
void ConfigMgr::SetTableKey(std::string_view key) {
    if (!IsValidTableKey(key)) {
        eng::Log::Error("config table key refused: it must be 8 letters from a to z");
        return;
    }
    KeySettingRef().emplace(std::string(key));
}

const std::string& ConfigMgr::TableKey() {
    return KeySetting().key;
}

void ConfigMgr::SetTableOverrideDir(std::string dir) {
    TableOverrideDir() = std::move(dir);
}

// The result is scrambled text whichever source it came from. An unreadable override file, a
// missing key or override text that cannot be scrambled falls through to the shipped resource.
std::optional<std::string> ConfigMgr::LoadFile(std::string_view table) const {
    if (const std::string& dir = TableOverrideDir(); !dir.empty()) {
        const auto file = std::filesystem::path(dir) / (std::string(table) + ".json");
        if (auto plain = eng::Paths::ReadFile(file); plain && HaveKey(table)) {
            // Trimmed and scrambled as the build does, so the override takes the shipped path.
            const auto first = plain->find_first_not_of(" \t\r\n");
            const auto last = plain->find_last_not_of(" \t\r\n");
            // For two spaces, "[]" and a line break, first is 2 and last is 3, which keeps 2
            // characters. A file of white space alone has no first character, and substr would
            // throw on npos, hence the separate case.
            const std::string trimmed =
                first == std::string::npos ? "" : plain->substr(first, last - first + 1);
            if (auto scrambled = eng::XorScrambler::ApplyUtf8(trimmed, KeySetting().key)) {
                eng::Log::Info("table " + std::string(table) + " read from " + file.string());
                return scrambled;
            }
            eng::Log::Error("table override " + file.string() +
                            " is not UTF-8 text; the shipped table is used");
        }
    }
    const std::string path = "Data/" + std::string(table);
    auto text = eng::Paths::ReadResourceText(path);
    if (!text) eng::Log::Error("load json config file fail! path=" + path);
    return text;
}

ConfigTable ConfigMgr::ParseRows(std::string_view table, std::string_view bytes,
                                 const std::type_info& rowType, RowFactory make) const {
    // Carries the row type from the start, so even a table left empty by broken text passes the
    // type check for its own type.
    ConfigTable out(rowType);
    const auto rows = ParseTableText(table, bytes);
    if (!rows) return out;
    for (size_t index = 0; index < rows->size(); ++index) {
        const nlohmann::json& item = (*rows)[index];
        if (!item.is_object()) {
            LogNotAnObject(table, index);
            continue;
        }
        auto row = make(ConfigRowReader(item, table, index));
        row->OnComplete();
        // Taken before the move, because Add consumes the row and drops a duplicate, yet the log
        // line still needs the key. With keys 1, 2, 2 the third row is dropped and reported as
        // id=2.
        const int32_t key = row->Key();
        if (!out.Add(std::move(row))) {
            eng::Log::Error(std::string(table) + ".json中，id=" + std::to_string(key) + "，有重复");
        }
    }
    return out;
}

const ConfigTable& ConfigMgr::Store(std::string_view table, ConfigTable rows) {
    auto it = m_AllCfgMapping.find(table);
    if (it != m_AllCfgMapping.end()) {
        // Rows handed out earlier stay valid: everything loaded lives as long as the manager.
        m_RetiredTables.push_back(std::move(it->second));
        // Assigns into the same map entry: a ConfigTable reference from before the reload now
        // shows the new rows, while older row pointers still lead to the retired ones.
        it->second = std::move(rows);
        return it->second;
    }
    return m_AllCfgMapping.emplace(std::string(table), std::move(rows)).first->second;
}

// Adds to the map without clearing it, so on a second call the keys already present keep their old
// message and are logged as repeated.
void ConfigMgr::InitMessageConfig() {
    const auto text = LoadFile(kMessageTable);
    if (!text) return;
    const auto rows = ParseTableText(kMessageTable, *text);
    if (!rows) return;
    for (size_t index = 0; index < rows->size(); ++index) {
        const nlohmann::json& item = (*rows)[index];
        if (!item.is_object()) {
            LogNotAnObject(kMessageTable, index);
            continue;
        }
        MessageCfg row;
        row.Read(ConfigRowReader(item, kMessageTable, index));
        std::string key = row.key;
        // On a repeated key try_emplace leaves its arguments unmoved, which is why row.key can
        // still be printed below. The separate copy of the key avoids moving from row twice in one
        // call.
        if (!m_MessageMapping.try_emplace(std::move(key), std::move(row)).second) {
            eng::Log::Error("MessageCfg.json中，key=" + row.key + "，有重复");
        }
    }
}

const std::string& ConfigMgr::GetMessage(std::string_view key) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEmpty;
    if (key.empty()) return kEmpty;
    auto it = m_MessageMapping.find(key);
    if (it != m_MessageMapping.end()) return it->second.message;
    eng::Log::Error("MessageCfg.json中，key=" + std::string(key) + "，不存在");
    return kEmpty;
}

std::u16string ConfigMgr::TextDecrypt(std::u16string_view text, std::u16string_view key) {
    return eng::XorScrambler::Apply(text, key);
}

// Tables are cached by name alone, so the same name can be asked for as two row types. This exact
// type match is what makes the static_cast in Lookup and Collect valid.
bool ConfigMgr::SameRowType(const ConfigTable& table, const std::type_info& type,
                            std::string_view shownName) {
    if (table.RowType() == std::type_index(type)) return true;
    eng::Log::Error("config table " + std::string(shownName) +
                    " was loaded as another row type; no row handed out");
    return false;
}

void ConfigMgr::LogMissingRow(std::string_view shownName, int32_t key) {
    eng::Log::Error("表" + std::string(shownName) + "上没有此数据" + std::to_string(key));
}
