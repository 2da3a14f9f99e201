/*
 * Converts floating-point numbers to and from text with the C library's printf and strtod
 * families, under the calling conventions of std::to_chars and std::from_chars. Writing goes
 * through Shortest, or through one printf format when a precision is given, and ends in Put, which
 * checks the room. Reading goes through Read, which finds the end of the number itself and leaves
 * only the conversion to strtof or strtod.
 */
#include "engine/platform/std_compat.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace eng::charconv_fallback {
namespace {

// All or nothing: a text that does not fit leaves the range untouched. An exact fit is accepted,
// since no terminating null is written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class T>
T ReadBack(const char* text) {
    // A float has to be read by strtof: going through double would round twice and could give a
    // neighbouring value.
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The shortest round trip: the fewest significant digits printf needs for the value to read
// back the same, written as std::to_chars writes it (fixed when not longer than scientific).
template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[400];  // the widest double in fixed notation, and then some
    int digits = 1;
    // For 1.5 one digit prints 2e+00, which reads back differently, and two print 1.5e+00, so the
    // search stops at 2. When nothing shorter works, digits ends at max_digits10, which is enough
    // for every value of T.
    for (; digits < std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(buf) == value) break;
    }
    // Printed again because a search that ran out has not yet tried max_digits10 digits.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    // buf: [-]d[.ddd]e(+|-)xx
    std::string text(buf);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sig;
    for (char c : mantissa)
        if (c != '.') sig += c;
    while (sig.size() > 1 && sig.back() == '0') sig.pop_back();

    std::string scientific = sig.substr(0, 1);
    if (sig.size() > 1) scientific.append(".").append(sig, 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    const int n = static_cast<int>(sig.size());
    if (exponent >= n - 1) {
        // A whole number: as long as the digits and zeros, but exact (the nearest of the
        // texts of that length, as the standard's picks).
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
        // The float 134217728 reads back from eight digits, 1.3421773e+08, but padding those with
        // a zero would give 134217730.
        fixed = buf;
    } else if (exponent >= 0) {
        fixed = sig.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                sig.substr(static_cast<size_t>(exponent + 1));
    } else {
        // An exponent of -3 puts two zeros after the point: 0.001.
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + sig;
    }
    // A tie goes to fixed: 10000 and 1e+04 are both five long, so 10000 is written, while 100000
    // loses to 1e+05. The sign was taken off earlier and adds the same to both.
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + best : best;
}

// Tests for a prefix, ignoring case; word itself must be lower case, as only the text is folded.
bool Letters(const char* at, const char* last, const char* word) {
    for (; *word; ++word, ++at) {
        if (at == last || (*at | 0x20) != *word) return false;
    }
    return true;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;
    if (Letters(at, last, "inf") || Letters(at, last, "nan")) {
        const bool nan = Letters(at, last, "nan");
        const char* end = at + 3;
        if (!nan && Letters(at, last, "infinity")) end = at + 8;
        if (nan && end != last && *end == '(') {  // nan(chars)
            const char* close = end + 1;
            while (close != last &&
                   (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
                ++close;
            // Without the closing parenthesis end stays just after "nan", and the rest is left to
            // the caller.
            if (close != last && *close == ')') end = close + 1;
        }
        const T magnitude =
            nan ? std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::infinity();
        value = negative ? -magnitude : magnitude;
        return {end, std::errc()};
    }
    auto digit = [&](const char* p) { return p != last && *p >= '0' && *p <= '9'; };
    const char* p = at;
    bool any = false;
    while (digit(p)) ++p, any = true;
    if (p != last && *p == '.') {
        ++p;
        while (digit(p)) ++p, any = true;
    }
    // At least one digit is required on either side of the point: "5." and ".5" pass, "." and "-"
    // do not.
    if (!any) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // An exponent counts only with a digit in it: "2e+" reads as 2 and stops at the e.
        if (digit(q)) {
            while (digit(q)) ++q;
            p = q;
        }
    }
    // The copy supplies the terminating null strtof and strtod need, and ends where the scan did:
    // "0x10" reads as 0, not as hexadecimal.
    const std::string text(first, p);
    // The C library sets errno on failure but does not clear it on success, so an old ERANGE would
    // be mistaken for this call's.
    errno = 0;
    char* end = nullptr;
    T read;
    if constexpr (std::is_same_v<T, float>) {
        read = std::strtof(text.c_str(), &end);
    } else {
        read = std::strtod(text.c_str(), &end);
    }
    // Too large, or too small for anything but zero; a subnormal result stands.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) {
        return {p, std::errc::result_out_of_range};
    }
    value = read;
    return {p, std::errc()};
}

}  // namespace

// Shortest works in the argument's own type: 0.1f gives 0.1, but widened to double first it would
// need many more digits.
std::to_chars_result ToChars(char* first, char* last, float value) {
    return Put(first, last, Shortest(value));
}

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Put(first, last, Shortest(value));
}

std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format,
                             int precision) {
    const char* spec = format == std::chars_format::fixed        ? "%.*f"
                       : format == std::chars_format::scientific ? "%.*e"
                                                                 : "%.*g";
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, spec, precision, static_cast<double>(value));
    // snprintf returns the length the whole text needs, so an n of 128 or more means buf holds a
    // cut text.
    if (n < 0 || n >= static_cast<int>(sizeof buf)) return {last, std::errc::value_too_large};
    return Put(first, last, std::string(buf, static_cast<size_t>(n)));
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

}  // namespace eng::charconv_fallback
