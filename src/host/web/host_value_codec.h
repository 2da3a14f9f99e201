#pragma once
// The values of host calls as the web page reads and writes them: JSON with a kind tag on each
// value ({"kind":"int","value":3}); 64-bit integers go as decimal text, since a JavaScript number
// holds only 53 bits. The page answers a call with one tagged value or {"error":"why"}.
#include <string>
#include <string_view>

#include "host/seam/host_value.h"

namespace HostValueCodec {

/// The arguments of a call: a JSON array of tagged values.
std::string EncodeArgs(const HostArgs& args);

/// The page's answer to a call, read.
struct Reply {
    HostResult result;
    /// Why the answer could not be read (empty when it was); result is then a failure.
    std::string garbled;
};
/// Reads {"kind":K,"value":V} (K: none, bool, int, long, float, text) or {"error":"why"}.
/// Anything else (not JSON, an unknown kind, a value of another kind, an int past 32 bits, a
/// long that is not a decimal text within 64 bits, over 64 KiB) is garbled.
Reply ParseReply(std::string_view text);

inline constexpr size_t kMaxReplyBytes = 64 * 1024;

}  // namespace HostValueCodec
