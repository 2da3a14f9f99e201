/*
 * Hashes the data in one pass, then spells the digest as hexadecimal text.
 */
#include "engine/crypto/md5.h"

#include <nettle/md5.h>

namespace eng {

std::string Md5Hex(std::string_view data) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(2 * MD5_DIGEST_SIZE, '0');
    for (size_t i = 0; i < MD5_DIGEST_SIZE; ++i) {
        // The high half comes first, so byte 0x3a becomes "3a" and fills characters 2i and 2i + 1.
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return out;
}

}  // namespace eng
