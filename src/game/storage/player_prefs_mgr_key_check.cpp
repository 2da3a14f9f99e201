// The key check of the encrypted store: a known entry encrypted with the key the saves were
// written with. A key of the right form but another value decrypts every entry to noise, and
// writing with it would leave a save half in one key and half in the other; the check tells the
// two apart before anything is read or written.
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/player_prefs_mgr.h"

namespace {

// What the check entry decrypts to with the right key.
constexpr std::string_view kKeyCheckText = "orbstrike key check 1";

// An entry name hashed by the store: 32 lowercase hexadecimal digits.
bool IsStoredName(std::string_view key) {
    if (key.size() != 32) return false;
    for (const char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The value texts the game writes are printable; noise from another key is not (a 16-byte
// block of it passes with a chance of about one in ten million).
bool Printable(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) return false;
    }
    return true;
}

}  // namespace

std::string_view PlayerPrefsMgr::KeyCheckName() {
    return "_KeyCheck";
}

bool PlayerPrefsMgr::KeyReadsTheSave() {
    const std::string checkKey = StoredKey(KeyCheckName());
    if (const std::string* check = eng::PlayerPrefs::FindString(checkKey)) {
        const std::optional<std::string> text = Decrypt(*check);
        return text && *text == kKeyCheckText;
    }
    // A save made before the check existed, or a new one: the key reads it when most of its
    // encrypted entries decrypt to text, and then the check is added.
    int readable = 0, unreadable = 0;
    eng::PlayerPrefs::Store().VisitTexts([&](std::string_view key, const std::string& value) {
        if (!IsStoredName(key) || key == checkKey) return;
        const std::optional<std::string> text = Decrypt(value);
        ++(text && Printable(*text) ? readable : unreadable);
    });
    if (unreadable > readable) return false;
    if (readable > 0) {
        eng::Log::Info("encrypted store: " + std::to_string(readable) +
                       " entries read with this key; its check is added to the save");
    }
    eng::PlayerPrefs::SetString(checkKey, Encrypt(kKeyCheckText));
    return true;
}
