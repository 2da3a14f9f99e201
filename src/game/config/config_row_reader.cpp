/*
 * Reads typed members of one JSON row into fields. Each read first sets the field to zero or empty
 * and overwrites it only when a member of the right type is found, so no earlier value survives.
 * The reader borrows the row and the table name, so both must outlive it.
 */
#include "game/config/config_row_reader.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

ConfigRowReader::ConfigRowReader(const nlohmann::json& row, std::string_view table, size_t index)
    : row_(row), table_(table), index_(index) {}

// An explicit null counts as absent and is therefore not logged.
const nlohmann::json* ConfigRowReader::Member(std::string_view name) const {
    auto it = row_.find(name);
    if (it == row_.end() || it->is_null()) return nullptr;
    return &*it;
}

void ConfigRowReader::WrongType(std::string_view name, std::string_view expected) const {
    eng::Log::Error(std::string(table_) + ".json: row " + std::to_string(index_) + ", member \"" +
                    std::string(name) + "\" is not " + std::string(expected) + "; read as zero");
}

void ConfigRowReader::Int(std::string_view name, int32_t& out) const {
    out = 0;
    const nlohmann::json* value = Member(name);
    if (!value) return;
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned values, and a huge one
    // would not fit int64_t. 3000000000 exceeds 2147483647, so it falls through to the log; 2.0 is
    // a floating-point number, matches neither branch and ends there too.
    if (value->is_number_unsigned()) {
        const auto v = value->get<uint64_t>();
        if (v <= static_cast<uint64_t>(kMax)) {
            out = static_cast<int32_t>(v);
            return;
        }
    } else if (value->is_number_integer()) {
        const auto v = value->get<int64_t>();
        if (v >= kMin && v <= kMax) {
            out = static_cast<int32_t>(v);
            return;
        }
    }
    WrongType(name, "a 32-bit integer");
}

void ConfigRowReader::Text(std::string_view name, std::string& out) const {
    out.clear();
    const nlohmann::json* value = Member(name);
    if (!value) return;
    if (value->is_string()) {
        out = value->get_ref<const std::string&>();
    } else {
        WrongType(name, "a string");
    }
}

void ConfigRowReader::Bool(std::string_view name, bool& out) const {
    out = false;
    const nlohmann::json* value = Member(name);
    if (!value) return;
    if (value->is_boolean()) {
        out = value->get<bool>();
    } else {
        WrongType(name, "true or false");
    }
}
