#pragma once
// AES-256 in CBC mode with zero-byte padding, over Nettle. The key schedule is prepared once;
// every call starts again from the fixed IV given at creation.
#include <nettle/aes.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Aes256Cbc {
  public:
    static constexpr size_t kKeySize = 32;
    static constexpr size_t kBlockSize = 16;

    /// A cipher for key (32 bytes) and iv (16 bytes); nullopt when either has another length.
    static std::optional<Aes256Cbc> Create(std::string_view key, std::string_view iv);

    /// Pads data with zero bytes to a whole number of blocks (none when it already is one;
    /// empty stays empty) and encrypts it.
    std::string Encrypt(std::string_view data) const;
    /// Decrypts data and strips every trailing zero byte; nullopt when data is not a whole
    /// number of blocks.
    std::optional<std::string> Decrypt(std::string_view data) const;

  private:
    Aes256Cbc() = default;

    aes256_ctx encrypt_{};
    aes256_ctx decrypt_{};
    std::array<uint8_t, kBlockSize> iv_{};
};

}  // namespace eng
