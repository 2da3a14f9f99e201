#pragma once
// The cipher settings of the encrypted store: the same for every entry and every install, so
// a changed value makes everything saved under the old one unreadable. The values live in the
// key settings (game/core/key_settings.h), never in the code.
#include <string>

struct PrefsCipherSettings {
    /// Key text: 32 bytes, the AES-256 key.
    std::string key;
    /// Base64 text of the 16-byte initialisation vector.
    std::string iv;

    /// Whether the key is 32 bytes and the IV the Base64 of 16 bytes.
    bool Valid() const;
};
