#pragma once
// One loaded keyed table: its rows in table order and an index by key. It owns the rows and
// remembers their type, so a lookup can refuse to hand a row out as another type.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/config/i_config.h"

class ConfigTable {
  public:
    explicit ConfigTable(const std::type_info& rowType) : rowType_(rowType) {}

    /// Enters a row unless its key is taken; false (and the row dropped) when it is.
    bool Add(std::unique_ptr<IConfig> row);
    /// The row with this key, or null.
    const IConfig* Find(int32_t key) const {
        auto it = byKey_.find(key);
        return it == byKey_.end() ? nullptr : it->second;
    }
    /// The rows in the order they were entered.
    const std::vector<std::unique_ptr<IConfig>>& Rows() const { return rows_; }
    /// The type the rows were parsed as.
    std::type_index RowType() const { return rowType_; }

  private:
    std::type_index rowType_;
    std::vector<std::unique_ptr<IConfig>> rows_;
    std::unordered_map<int32_t, const IConfig*> byKey_;
};
