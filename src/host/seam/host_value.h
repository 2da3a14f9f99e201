#pragma once
// The plain values that cross the seam to the native host: the arguments of a call and its
// result. Nothing richer crosses: a host on any platform can speak these.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

/// No value (a call without a result), a boolean, a 32-bit or 64-bit integer, a float or a text.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;
using HostArgs = std::vector<HostValue>;

/// What a host call gave back: a value, or the reason it failed.
struct HostResult {
    HostValue value;
    /// Empty when the call succeeded.
    std::string error;

    bool ok() const { return error.empty(); }
    static HostResult Value(HostValue v) { return {std::move(v), {}}; }
    static HostResult Fail(std::string message) { return {{}, std::move(message)}; }
    static HostResult NotFound(std::string_view method) {
        return Fail("method not found: " + std::string(method));
    }
};

/// The index of T among the kinds of HostValue: kHostKind<bool> == HostValue(true).index().
template <class T, class V>
struct HostKindIndex;
template <class T, class... Ts>
struct HostKindIndex<T, std::variant<Ts...>> {
    static constexpr size_t value = [] {
        size_t i = 0;
        (void)((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
        return i;
    }();
};
template <class T>
inline constexpr size_t kHostKind = HostKindIndex<T, HostValue>::value;

/// The name of a kind of value by its index ("bool", "text"), for log lines.
std::string_view HostValueKind(size_t index);
inline std::string_view HostValueKind(const HostValue& value) {
    return HostValueKind(value.index());
}
