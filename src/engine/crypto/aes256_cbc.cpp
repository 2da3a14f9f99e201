/*
 * Encrypts and decrypts whole buffers with the key contexts that Create prepares. Both directions
 * work on a copy of the IV, so one cipher object gives the same result however often it is used.
 */
#include "engine/crypto/aes256_cbc.h"

#include <nettle/cbc.h>

#include <cstring>

namespace eng {
namespace {

const uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}
uint8_t* Bytes(std::string& s) {
    return reinterpret_cast<uint8_t*>(s.data());
}

// Fits the typed Nettle function to the untyped context that cbc_decrypt passes.
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    aes256_decrypt(static_cast<const aes256_ctx*>(ctx), length, dst, src);
}

}  // namespace

std::optional<Aes256Cbc> Aes256Cbc::Create(std::string_view key, std::string_view iv) {
    if (key.size() != kKeySize || iv.size() != kBlockSize) return std::nullopt;
    Aes256Cbc cipher;
    aes256_set_encrypt_key(&cipher.encrypt_, Bytes(key));
    aes256_set_decrypt_key(&cipher.decrypt_, Bytes(key));
    std::memcpy(cipher.iv_.data(), iv.data(), kBlockSize);
    return cipher;
}

std::string Aes256Cbc::Encrypt(std::string_view data) const {
    // Rounds up to whole blocks: 17 bytes give (17 + 15) / 16 * 16 = 32, while 16 stay 16.
    const size_t padded = (data.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
    std::string out(padded, '\0');
    if (padded == 0) return out;
    std::string in(data);
    in.resize(padded, '\0');
    // Nettle overwrites the IV buffer while chaining, hence the copy.
    auto iv = iv_;
    cbc_aes256_encrypt(&encrypt_, iv.data(), padded, Bytes(out), Bytes(in));
    return out;
}

std::optional<std::string> Aes256Cbc::Decrypt(std::string_view data) const {
    if (data.size() % kBlockSize != 0) return std::nullopt;
    std::string out(data.size(), '\0');
    if (data.empty()) return out;
    auto iv = iv_;
    cbc_decrypt(&decrypt_, &DecryptBlocks, kBlockSize, iv.data(), data.size(), Bytes(out),
                Bytes(data));
    // The padding length is not stored, so zero bytes that ended the original data are lost too.
    const auto last = out.find_last_not_of('\0');
    out.resize(last == std::string::npos ? 0 : last + 1);
    return out;
}

}  // namespace eng
