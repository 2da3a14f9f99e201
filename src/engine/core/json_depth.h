#pragma once
// A bound on how deeply a JSON text may nest arrays and objects, checked before parsing: the
// parser itself copes with any depth, but printing or walking a parsed document recurses once
// a level, so a file of a few hundred kilobytes of brackets would overflow the stack.
#include <string_view>

namespace eng {

/// Deepest nesting any of our JSON files needs, with room to spare.
inline constexpr int kMaxJsonDepth = 64;

/// Whether text nests arrays and objects no deeper than maxDepth (brackets inside strings do not
/// count). Works on UTF-8 and UTF-16 text alike.
template <class Char>
bool JsonNestingWithin(std::basic_string_view<Char> text, int maxDepth = kMaxJsonDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const Char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == Char('\\')) {
                escaped = true;
            } else if (c == Char('"')) {
                inString = false;
            }
        } else if (c == Char('"')) {
            inString = true;
        } else if (c == Char('[') || c == Char('{')) {
            if (++depth > maxDepth) return false;
        } else if (c == Char(']') || c == Char('}')) {
            --depth;
        }
    }
    return true;
}

inline bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth) {
    return JsonNestingWithin<char>(text, maxDepth);
}

}  // namespace eng
