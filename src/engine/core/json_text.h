#pragma once
// JSON written out by the game: texts that are not UTF-8 (a scene name or a path from the command
// line) get the replacement character instead of throwing, so no output can end a run.
#include <string>

namespace eng {

/// j as text, compact (indent -1) or indented; invalid UTF-8 in its strings becomes U+FFFD.
template <class Json>
std::string JsonText(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
