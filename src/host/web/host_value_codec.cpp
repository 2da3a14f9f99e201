/*
 * Turns a call's arguments into a JSON list of kind and value pairs and reads the page's JSON
 * reply back into a HostResult. ParseReply goes from the outside in: size, syntax, a reported
 * error, the kind, then a value that must suit the kind. A reply that breaks the form becomes a
 * failed result through Garbled, which also fills the Reply's second field with the reason; that
 * field stays empty otherwise, even for an error the page reports itself.
 */
#include "host/web/host_value_codec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace HostValueCodec {

namespace {

using nlohmann::json;

json Tagged(const HostValue& value) {
    json v = {{"kind", std::string(HostValueKind(value))}};
    std::visit(
        [&v](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int64_t>) {
                // As text, because a JavaScript number is a double and exact only up to 2^53:
                // 9007199254740993 would arrive as 9007199254740992.
                v["value"] = std::to_string(x);
            } else if constexpr (std::is_same_v<T, float>) {
                // JSON has no infinity or NaN: the page reads null.
                if (std::isfinite(x))
                    v["value"] = x;
                else
                    v["value"] = nullptr;
            } else if constexpr (!std::is_same_v<T, std::monostate>) {
                v["value"] = x;
            }
        },
        value);
    return v;
}

Reply Garbled(std::string why) {
    return {HostResult::Fail("the page's answer is garbled: " + why), why};
}

// A decimal text of a 64-bit integer: an optional minus, digits, nothing else.
bool ReadLong(const std::string& text, int64_t& out) {
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    // Rejects leftovers such as the x in 12x, and values past the range such as
    // 9223372036854775808.
    return ec == std::errc() && at == end;
}

}  // namespace

std::string EncodeArgs(const HostArgs& args) {
    // An explicit array, so that a call without arguments gives [] and not null.
    json list = json::array();
    for (const HostValue& a : args) list.push_back(Tagged(a));
    // Text that is not UTF-8 goes with replacement characters rather than failing the call.
    return list.dump(-1, ' ', false, json::error_handler_t::replace);
}

Reply ParseReply(std::string_view text) {
    if (text.size() > kMaxReplyBytes) return Garbled(std::to_string(text.size()) + " bytes");
    const json reply = json::parse(text, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return Garbled("not a JSON object");
    // An error wins over a kind and value in the same reply.
    if (auto e = reply.find("error"); e != reply.end()) {
        if (!e->is_string()) return Garbled("an error that is not a text");
        return {HostResult::Fail(e->get<std::string>()), {}};
    }
    auto k = reply.find("kind");
    if (k == reply.end() || !k->is_string()) return Garbled("no kind");
    const std::string kind = k->get<std::string>();
    // Decided before value is looked up, as this kind carries none.
    if (kind == "none") return {HostResult::Value({}), {}};
    auto v = reply.find("value");
    if (v == reply.end()) return Garbled("a " + kind + " without a value");
    if (kind == "bool") {
        if (!v->is_boolean()) return Garbled("a bool that is not true or false");
        return {HostResult::Value(v->get<bool>()), {}};
    }
    if (kind == "int") {
        if (!v->is_number_integer()) return Garbled("an int that is not a whole number");
        // The parser stores large whole numbers as unsigned, so they are compared unsigned: read
        // as signed, 18446744073709551615 would turn into -1 and pass.
        const bool fits = v->is_number_unsigned()
                              ? v->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                              : v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    v->get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) return Garbled("an int past 32 bits");
        return {HostResult::Value(static_cast<int32_t>(v->get<int64_t>())), {}};
    }
    if (kind == "long") {
        int64_t n = 0;
        if (!v->is_string() || !ReadLong(v->get<std::string>(), n))
            return Garbled("a long that is not a decimal text within 64 bits");
        return {HostResult::Value(n), {}};
    }
    if (kind == "float") {
        if (!v->is_number()) return Garbled("a float that is not a number");
        const double d = v->get<double>();
        // Checked as a double, since converting an out-of-range value to float is undefined: 1e39
        // is past the float maximum of about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return Garbled("a float out of range");
        return {HostResult::Value(static_cast<float>(d)), {}};
    }
    if (kind == "text") {
        if (!v->is_string()) return Garbled("a text that is not a string");
        return {HostResult::Value(v->get<std::string>()), {}};
    }
    return Garbled("the unknown kind \"" + kind + "\"");
}

}  // namespace HostValueCodec
