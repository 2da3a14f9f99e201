#pragma once
// The process-wide loader and cache of the config tables: scrambled JSON arrays of rows read
// from the text resources "Data/<table name>". Keyed tables load on their first lookup and stay;
// the message table loads when the manager is made. Failures are logged, never thrown: a lookup
// then answers null, an empty list or the empty text.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/config/config_row_reader.h"
#include "game/config/config_table.h"
#include "game/config/global_cfg.h"
#include "game/config/i_config.h"
#include "game/config/message_cfg.h"

/// A keyed row type: an IConfig with its table name and a reader of its fields.
template <class T>
concept ConfigRow = std::derived_from<T, IConfig> && std::default_initializable<T> &&
    requires(T& row, const ConfigRowReader& reader) {
    { T::kTableName } -> std::convertible_to<std::string_view>;
    row.Read(reader);
};

class ConfigMgr {
  public:
    /// A row filter: true keeps the row.
    using ConfigFilterDelegate = std::function<bool(const IConfig&)>;

    /// The manager of the process, made (and the message table loaded) on first use.
    static ConfigMgr& Instance();

    /// A manager of its own, with the message table loaded; the game uses Instance().
    ConfigMgr();
    ConfigMgr(const ConfigMgr&) = delete;
    ConfigMgr& operator=(const ConfigMgr&) = delete;

    /// The XOR key of the tables (at first the key settings' one). A key that is not 8 letters
    /// a to z is logged and refused.
    static void SetTableKey(std::string_view key);
    static const std::string& TableKey();
    /// A folder of plain table sources (<name>.json, as in the source tree) that replace the
    /// shipped tables of the same name, for trying other tuning without a rebuild; empty: none.
    static void SetTableOverrideDir(std::string dir);

    /// The tuning record: GlobalCfg row 1, looked up anew at every call; null (logged) when the
    /// table lacks it.
    const GlobalCfg* Global() { return GetConfig<GlobalCfg>(1); }

    /// The row of type T with this key from T's own table, or null (logged).
    template <ConfigRow T>
    const T* GetConfig(int32_t key) {
        return Lookup<T>(TableFor<T>(T::kTableName), key, T::kTableName);
    }

    /// The row with this key from the named table, loaded as rows of T if not cached.
    template <ConfigRow T>
    const T* GetConfigByTable(std::string_view table, int32_t key) {
        return Lookup<T>(TableFor<T>(table), key, table);
    }

    /// Every row of the table (T's own table when none is named) that passes the filter, in
    /// table order.
    template <ConfigRow T>
    std::vector<const T*> GetAllConfig(std::string_view table = {},
                                       const ConfigFilterDelegate& filter = nullptr) {
        return Collect<T>(TableFor<T>(table.empty() ? T::kTableName : table), filter);
    }

    /// As above, but a table that is not cached is parsed from data instead of its file.
    template <ConfigRow T>
    std::vector<const T*> GetAllConfig(std::string_view data, std::string_view table,
                                       const ConfigFilterDelegate& filter = nullptr) {
        if (table.empty()) table = T::kTableName;
        auto it = m_AllCfgMapping.find(table);
        const ConfigTable& t =
            it != m_AllCfgMapping.end() ? it->second : LoadConfig<T>(table, data);
        return Collect<T>(t, filter);
    }

    /// Parses scrambled table bytes as rows of T and caches them under the table name,
    /// replacing what was cached there. Broken text is logged and gives an empty table.
    template <ConfigRow T>
    const ConfigTable& LoadConfig(std::string_view table, std::string_view bytes) {
        RowFactory make = [](const ConfigRowReader& reader) -> std::unique_ptr<IConfig> {
            auto row = std::make_unique<T>();
            row->Read(reader);
            return row;
        };
        return Store(table, ParseRows(table, bytes, typeid(T), make));
    }

    /// The text resource "Data/" + table, or nullopt (logged with its path).
    std::optional<std::string> LoadFile(std::string_view table) const;
    /// Loads "MessageCfg" into m_MessageMapping; a repeated key keeps its first row.
    void InitMessageConfig();
    /// The message of key; the empty text for an empty key (silently) or an unknown one (logged).
    const std::string& GetMessage(std::string_view key) const;

    /// The scrambler: each unit XORed with the key, the key repeating. It also scrambles.
    static std::u16string TextDecrypt(std::u16string_view text, std::u16string_view key);

  private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    // Makes and fills one row; keeps the JSON walk out of this header.
    using RowFactory = std::unique_ptr<IConfig> (*)(const ConfigRowReader& reader);

    ConfigTable ParseRows(std::string_view table, std::string_view bytes,
                          const std::type_info& rowType, RowFactory make) const;
    const ConfigTable& Store(std::string_view table, ConfigTable rows);

    /// The cached table, or the table loaded from its file.
    template <ConfigRow T>
    const ConfigTable& TableFor(std::string_view table) {
        auto it = m_AllCfgMapping.find(table);
        if (it != m_AllCfgMapping.end()) return it->second;
        const auto text = LoadFile(table);
        if (!text) return Store(table, ConfigTable(typeid(T)));  // logged; stays empty
        return LoadConfig<T>(table, *text);
    }

    template <ConfigRow T>
    const T* Lookup(const ConfigTable& table, int32_t key, std::string_view shownName) {
        if (!SameRowType(table, typeid(T), shownName)) return nullptr;
        const IConfig* row = table.Find(key);
        if (!row) {
            LogMissingRow(shownName, key);
            return nullptr;
        }
        return static_cast<const T*>(row);
    }

    template <ConfigRow T>
    std::vector<const T*> Collect(const ConfigTable& table, const ConfigFilterDelegate& filter) {
        std::vector<const T*> out;
        if (!SameRowType(table, typeid(T), T::kTableName)) return out;
        out.reserve(table.Rows().size());
        for (const auto& row : table.Rows()) {
            if (!filter || filter(*row)) out.push_back(static_cast<const T*>(row.get()));
        }
        return out;
    }

    static bool SameRowType(const ConfigTable& table, const std::type_info& type,
                            std::string_view shownName);
    static void LogMissingRow(std::string_view shownName, int32_t key);

    StringMap<ConfigTable> m_AllCfgMapping;
    StringMap<MessageCfg> m_MessageMapping;
    std::vector<ConfigTable> m_RetiredTables;  // replaced by a reload, kept for their readers
};
