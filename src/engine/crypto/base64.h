#pragma once
// Base64 with the standard alphabet and "=" padding, over Nettle.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Base64 text of data, padded with "=" to a multiple of 4 characters.
std::string Base64Encode(std::string_view data);
/// The bytes that text encodes; nullopt when text is not valid padded Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace eng
