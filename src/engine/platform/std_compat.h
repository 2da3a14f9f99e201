#pragma once
// What an older standard library we build with lacks, met in one place: emscripten's libc++ 13
// has <coroutine> only as <experimental/coroutine>, no std::bit_cast and no floating-point
// to_chars/from_chars. Where the library has them these are the standard's own.
#include <charconv>
#include <cstring>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif

#ifdef __cpp_lib_bit_cast
#include <bit>
#endif

namespace eng {

template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

/// Our own forms of floating-point to_chars/from_chars, built on the C library's exact
/// conversions (printf and strtod round correctly in glibc and musl alike); the same results as
/// the standard's, which the tests check.
namespace charconv_fallback {
/// The shortest text that reads back as value; fixed or scientific, whichever is shorter.
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
/// As printf's %.*g.
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format,
                             int precision);
/// std::chars_format::general: an optional '-', digits with an optional point and exponent, or
/// inf, infinity, nan; no spaces, no '+'. Out of range leaves value as it was.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace charconv_fallback

#if defined(__cpp_lib_to_chars) || (defined(__GLIBCXX__) && __GNUC__ >= 11)
inline std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format,
                                    int precision) {
    return std::to_chars(first, last, value, format, precision);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
using charconv_fallback::FromChars;
using charconv_fallback::ToChars;
#endif

/// Whole numbers go straight to the standard's, which every library has.
template <class Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
std::to_chars_result ToChars(char* first, char* last, Int value) {
    return std::to_chars(first, last, value);
}
template <class Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
std::from_chars_result FromChars(const char* first, const char* last, Int& value) {
    return std::from_chars(first, last, value);
}

}  // namespace eng
