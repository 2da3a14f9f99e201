#pragma once
// The cipher settings of the encrypted store: the same for every entry and every install, so
// a changed value makes everything saved under the old one unreadable.
#include <string>

struct PrefsCipherSettings {
    /// Key text: 32 ASCII characters whose bytes are the AES-256 key.
    std::string key = "OrbStrike.PlayerPrefs.Cipher.K01";
    /// Base64 text of the 16-byte initialisation vector.
    std::string iv = "T3JiU3RyaWtlUHJlZnNJVg==";
};
