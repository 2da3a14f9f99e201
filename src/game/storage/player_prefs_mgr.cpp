/*
 * Stores preferences in encrypted form. A name is hashed with MD5 to give the stored key; its
 * value is turned into text, encrypted with AES-256 in CBC mode and Base64-encoded, and the plain
 * text is kept in _prefDict so a later read skips decryption. The constructor settles whether
 * there is a cipher: with m_RijndaelManaged null, stored entries read as defaults and writes stay
 * in memory. The numeric and bool accessors build on the text ones.
 */
#include "game/storage/player_prefs_mgr.h"

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/key_settings.h"
#include "game/core/value_text.h"

namespace {

std::unique_ptr<PlayerPrefsMgr>& InstanceRef() {
    static std::unique_ptr<PlayerPrefsMgr> instance;
    return instance;
}

// Unset: the key settings of the process.
std::optional<std::optional<PrefsCipherSettings>>& SettingsRef() {
    // The two levels differ: an empty outer optional means the process settings are used, while a
    // set outer one with an empty inner one asks for a store without a cipher.
    static std::optional<std::optional<PrefsCipherSettings>> settings;
    return settings;
}

// The next Instance() creates the store anew from the preference store in use, with the key
// settings.
ORB_REGISTER_RESET(ResetStage::State, "PlayerPrefsMgr", [] {
    InstanceRef().reset();
    SettingsRef().reset();
});

// Names of the entries that earlier versions kept in plain form, besides "_DemoB0".."_DemoB29".
constexpr int kOldDemoBCount = 30;

// Whether bytes are well-formed UTF-8 (a wrong key or a damaged text decrypts to noise).
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            extra = 1, cp = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            extra = 2, cp = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            extra = 3, cp = lead & 0x07;
        } else {
            return false;
        }
        // The remaining length includes the lead byte, so a sequence cut off by the end of the
        // text is refused before its missing bytes are read.
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3f);
        }
        // Bytes e0 80 af decode to 0x2f, which fits one byte, so the three-byte form is refused;
        // e2 82 ac gives 0x20ac and passes.
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

// The first call also runs the constructor's key check and the move of old entries. Settings
// passed to SetSettings reach the store only when it is created here, so an existing one has to be
// reset first.
PlayerPrefsMgr& PlayerPrefsMgr::Instance() {
    auto& instance = InstanceRef();
    if (!instance) {
        const auto& chosen = SettingsRef();
        instance =
            std::make_unique<PlayerPrefsMgr>(chosen ? *chosen : KeySettings::Current().cipher);
    }
    return *instance;
}

void PlayerPrefsMgr::SetSettings(std::optional<PrefsCipherSettings> settings) {
    SettingsRef() = std::move(settings);
}

void PlayerPrefsMgr::ResetInstance() {
    InstanceRef().reset();
}

PlayerPrefsMgr::PlayerPrefsMgr(const std::optional<PrefsCipherSettings>& settings) {
    if (settings && settings->Valid()) {
        m_KEY = settings->key;
        m_IV = settings->iv;
        m_Bytes = m_KEY;
        m_RgbIV = eng::Base64Decode(m_IV).value_or(std::string());
        m_RijndaelManaged = eng::Aes256Cbc::Create(m_Bytes, m_RgbIV);
    }
    // Tested before MatchOldUser runs, because a wrong key would otherwise encrypt the old entries
    // unreadably and then delete their plain copies.
    if (m_RijndaelManaged && !KeyReadsTheSave()) {
        // As without a key: nothing of the save is read with this one, nothing written.
        m_RijndaelManaged.reset();
        eng::Log::Error(
            "encrypted store: the cipher key is not the one the save was written with (its key "
            "check does not decrypt); encrypted entries read as their defaults and are not "
            "saved in this run");
    } else if (!m_RijndaelManaged) {
        // Without the right key nothing stored can be read, and anything written would be
        // unreadable with it: the entries on disk are left exactly as they are.
        eng::Log::Error(
            "encrypted store: no valid cipher key and IV (see the key settings); encrypted "
            "entries read as their defaults and are not saved in this run");
    }
    m_OldKeys = {"_DemoA"};
    MatchOldUser();
}

void PlayerPrefsMgr::MatchOldUser() {
    if (!m_RijndaelManaged) return;  // the plain entries wait for a run that can encrypt them
    std::vector<std::string> names = m_OldKeys;
    for (int i = 0; i < kOldDemoBCount; ++i) names.push_back("_DemoB" + std::to_string(i));
    for (const std::string& name : names) {
        if (!eng::PlayerPrefs::HasKey(name)) continue;
        // The encrypted copy is written before the plain entry goes. The two do not collide, as
        // the copy sits under the hashed name, and a moved entry fails HasKey on the next run.
        SetString(name, ValueText::FromInt(eng::PlayerPrefs::GetInt(name, 0)));
        eng::PlayerPrefs::DeleteKey(name);
    }
}

// The hash ties the save to the exact spelling of a name: renaming an entry in code loses sight of
// its stored value.
std::string PlayerPrefsMgr::StoredKey(std::string_view name) {
    return eng::Md5Hex(name);
}

// Needs a cipher; SetString checks for one before calling.
std::string PlayerPrefsMgr::Encrypt(std::string_view text) const {
    return eng::Base64Encode(m_RijndaelManaged->Encrypt(text));
}

std::optional<std::string> PlayerPrefsMgr::Decrypt(std::string_view stored) const {
    if (!m_RijndaelManaged) return std::nullopt;
    const auto bytes = eng::Base64Decode(stored);
    if (!bytes) return std::nullopt;
    auto text = m_RijndaelManaged->Decrypt(*bytes);
    // Decryption can yield bytes that are no text, so the UTF-8 test turns those into a failure
    // that GetString logs.
    if (!text || !IsUtf8(*text)) return std::nullopt;
    return text;
}

std::string PlayerPrefsMgr::GetString(std::string_view name, std::string_view def) {
    if (auto it = _prefDict.find(name); it != _prefDict.end()) return it->second;

    std::string value(def);
    // Without a cipher (logged when the store was made) every entry reads as its default.
    const std::string* stored =
        m_RijndaelManaged ? eng::PlayerPrefs::FindString(StoredKey(name)) : nullptr;
    if (stored) {
        if (auto text = Decrypt(*stored)) {
            value = std::move(*text);
        } else {
            eng::Log::Error("encrypted entry \"" + std::string(name) +
                            "\" is damaged and cannot be read; using its default");
        }
    } else if (m_RijndaelManaged && eng::PlayerPrefs::HasKey(StoredKey(name))) {
        eng::Log::Error("encrypted entry \"" + std::string(name) +
                        "\" is not a text; using its default");
    }
    // A default is remembered like a stored value, so the first default given for a missing entry
    // holds for later reads until SetString replaces it.
    _prefDict.emplace(std::string(name), value);
    return value;
}

void PlayerPrefsMgr::SetString(std::string_view name, std::string_view value) {
    if (auto it = _prefDict.find(name); it != _prefDict.end()) {
        it->second = value;
    } else {
        _prefDict.emplace(std::string(name), std::string(value));
    }
    if (m_RijndaelManaged) eng::PlayerPrefs::SetString(StoredKey(name), Encrypt(value));
}

// Text that is no integer gives 0, not def; def applies when the entry is missing or cannot be
// decrypted. The lookup here spares a cached value the string copy that GetString returns.
int PlayerPrefsMgr::GetInt(std::string_view name, int def) {
    if (auto it = _prefDict.find(name); it != _prefDict.end()) {
        return ValueText::ToInt(it->second).value_or(0);
    }
    return ValueText::ToInt(GetString(name, ValueText::FromInt(def))).value_or(0);
}

void PlayerPrefsMgr::SetInt(std::string_view name, int value) {
    SetString(name, ValueText::FromInt(value));
}

float PlayerPrefsMgr::GetFloat(std::string_view name, float def) {
    return ValueText::ToFloat(GetString(name, ValueText::FromFloat(def))).value_or(0.0f);
}

void PlayerPrefsMgr::SetFloat(std::string_view name, float value) {
    SetString(name, ValueText::FromFloat(value));
}

int64_t PlayerPrefsMgr::GetLong(std::string_view name, int64_t def) {
    return ValueText::ToLong(GetString(name, ValueText::FromInt(def))).value_or(0);
}

void PlayerPrefsMgr::SetLong(std::string_view name, int64_t value) {
    SetString(name, ValueText::FromInt(value));
}

void PlayerPrefsMgr::DeleteKey(std::string_view name) {
    if (m_RijndaelManaged) eng::PlayerPrefs::DeleteKey(StoredKey(name));
}

bool PlayerPrefsMgr::HasKey(std::string_view name) const {
    return eng::PlayerPrefs::HasKey(StoredKey(name));
}

// SetString does not flush by itself, so several changes can share one flush here.
void PlayerPrefsMgr::SaveRecord() {
    eng::PlayerPrefs::Flush();
}

void PlayerPrefsMgr::CleanRecord() {
    eng::PlayerPrefs::DeleteAll();
}

// Only a stored 1 reads as true; 0, other numbers and text that is no integer read as false.
bool PlayerPrefsMgr::GetBool(std::string_view name, bool def) {
    return GetInt(name, def ? 1 : 0) == 1;
}

void PlayerPrefsMgr::SetBool(std::string_view name, bool value) {
    SetInt(name, value ? 1 : 0);
}
