#include "game/storage/player_prefs_mgr.h"

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/value_text.h"

namespace {

std::unique_ptr<PlayerPrefsMgr>& InstanceRef() {
    static std::unique_ptr<PlayerPrefsMgr> instance;
    return instance;
}

// The next Instance() creates the store anew from the preference store in use.
ORB_REGISTER_RESET(ResetStage::State, [] { InstanceRef().reset(); });

PrefsCipherSettings& SettingsRef() {
    static PrefsCipherSettings settings;
    return settings;
}

// Names of the entries that earlier versions kept in plain form, besides "_DemoB0".."_DemoB29".
constexpr int kOldDemoBCount = 30;

bool ValidSettings(const PrefsCipherSettings& s) {
    const auto iv = eng::Base64Decode(s.iv);
    return s.key.size() == eng::Aes256Cbc::kKeySize && iv &&
           iv->size() == eng::Aes256Cbc::kBlockSize;
}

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
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3f);
        }
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

PlayerPrefsMgr& PlayerPrefsMgr::Instance() {
    auto& instance = InstanceRef();
    if (!instance) instance = std::make_unique<PlayerPrefsMgr>(SettingsRef());
    return *instance;
}

void PlayerPrefsMgr::SetSettings(PrefsCipherSettings settings) {
    SettingsRef() = std::move(settings);
}

void PlayerPrefsMgr::ResetInstance() {
    InstanceRef().reset();
}

PlayerPrefsMgr::PlayerPrefsMgr(const PrefsCipherSettings& settings) {
    PrefsCipherSettings use = settings;
    if (!ValidSettings(use)) {
        eng::Log::Error(
            "encrypted store: the cipher key must be 32 characters and the IV the Base64 of 16 "
            "bytes; using the built-in settings");
        use = PrefsCipherSettings{};
    }
    m_KEY = use.key;
    m_IV = use.iv;
    m_Bytes = m_KEY;
    m_RgbIV = eng::Base64Decode(m_IV).value_or(std::string());
    m_RijndaelManaged = eng::Aes256Cbc::Create(m_Bytes, m_RgbIV);
    m_OldKeys = {"_DemoA"};
    MatchOldUser();
}

void PlayerPrefsMgr::MatchOldUser() {
    std::vector<std::string> names = m_OldKeys;
    for (int i = 0; i < kOldDemoBCount; ++i) names.push_back("_DemoB" + std::to_string(i));
    for (const std::string& name : names) {
        if (!eng::PlayerPrefs::HasKey(name)) continue;
        SetString(name, ValueText::FromInt(eng::PlayerPrefs::GetInt(name, 0)));
        eng::PlayerPrefs::DeleteKey(name);
    }
}

std::string PlayerPrefsMgr::StoredKey(std::string_view name) {
    return eng::Md5Hex(name);
}

std::string PlayerPrefsMgr::Encrypt(std::string_view text) const {
    return eng::Base64Encode(m_RijndaelManaged->Encrypt(text));
}

std::optional<std::string> PlayerPrefsMgr::Decrypt(std::string_view stored) const {
    const auto bytes = eng::Base64Decode(stored);
    if (!bytes) return std::nullopt;
    auto text = m_RijndaelManaged->Decrypt(*bytes);
    if (!text || !IsUtf8(*text)) return std::nullopt;
    return text;
}

std::string PlayerPrefsMgr::GetString(std::string_view name, std::string_view def) {
    if (auto it = _prefDict.find(name); it != _prefDict.end()) return it->second;

    std::string value(def);
    if (const std::string* stored = eng::PlayerPrefs::FindString(StoredKey(name))) {
        if (auto text = Decrypt(*stored)) {
            value = std::move(*text);
        } else {
            eng::Log::Error("encrypted entry \"" + std::string(name) +
                            "\" is damaged and cannot be read; using its default");
        }
    } else if (eng::PlayerPrefs::HasKey(StoredKey(name))) {
        eng::Log::Error("encrypted entry \"" + std::string(name) +
                        "\" is not a text; using its default");
    }
    _prefDict.emplace(std::string(name), value);
    return value;
}

void PlayerPrefsMgr::SetString(std::string_view name, std::string_view value) {
    if (auto it = _prefDict.find(name); it != _prefDict.end()) {
        it->second = value;
    } else {
        _prefDict.emplace(std::string(name), std::string(value));
    }
    eng::PlayerPrefs::SetString(StoredKey(name), Encrypt(value));
}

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
    eng::PlayerPrefs::DeleteKey(StoredKey(name));
}

bool PlayerPrefsMgr::HasKey(std::string_view name) const {
    return eng::PlayerPrefs::HasKey(StoredKey(name));
}

void PlayerPrefsMgr::SaveRecord() {
    eng::PlayerPrefs::Flush();
}

void PlayerPrefsMgr::CleanRecord() {
    eng::PlayerPrefs::DeleteAll();
}

bool PlayerPrefsMgr::GetBool(std::string_view name, bool def) {
    return GetInt(name, def ? 1 : 0) == 1;
}

void PlayerPrefsMgr::SetBool(std::string_view name, bool value) {
    SetInt(name, value ? 1 : 0);
}
