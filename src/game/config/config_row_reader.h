#pragma once
// Fills the fields of one config row from its JSON object, member by member name. An absent
// member leaves the field at zero, other members are ignored, and a member of the wrong type is
// logged and read as zero.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

class ConfigRowReader {
  public:
    /// row must be a JSON object; table and index name the row in log lines.
    ConfigRowReader(const nlohmann::json& row, std::string_view table, size_t index);

    /// A JSON integer that fits 32 bits.
    void Int(std::string_view name, int32_t& out) const;
    /// A JSON string.
    void Text(std::string_view name, std::string& out) const;
    /// A JSON true or false.
    void Bool(std::string_view name, bool& out) const;
    /// An enumeration stored as a JSON integer.
    template <class E>
    void Enum(std::string_view name, E& out) const {
        int32_t value = 0;
        Int(name, value);
        out = static_cast<E>(value);
    }

  private:
    const nlohmann::json* Member(std::string_view name) const;
    void WrongType(std::string_view name, std::string_view expected) const;

    const nlohmann::json& row_;
    std::string_view table_;
    size_t index_;
};
