/*
 * Converts whole strings through Nettle's Base64 coder.
 */
#include "engine/crypto/base64.h"

#include <nettle/base64.h>

namespace eng {

std::string Base64Encode(std::string_view data) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), reinterpret_cast<const uint8_t*>(data.data()));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // This size is an upper bound; the decoder reports the real count in length, and the string is
    // cut to it.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = 0;
    // The final call catches text that stops early: "QQ" without its "==" passes the update but
    // fails here.
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&ctx)) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

}  // namespace eng
