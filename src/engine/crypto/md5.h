#pragma once
// The MD5 digest as text, over Nettle.
#include <string>
#include <string_view>

namespace eng {

/// MD5 of data as 32 lowercase hexadecimal digits, two per byte in byte order.
std::string Md5Hex(std::string_view data);

}  // namespace eng
