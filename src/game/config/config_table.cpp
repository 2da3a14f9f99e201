/*
 * Adds a row to a keyed table, indexing its pointer before rows_ takes ownership.
 */
#include "game/config/config_table.h"

bool ConfigTable::Add(std::unique_ptr<IConfig> row) {
    auto [it, added] = byKey_.try_emplace(row->Key(), row.get());
    if (!added) return false;
    rows_.push_back(std::move(row));
    return true;
}
