#pragma once
// The encrypted part of the player's saved state. Each entry lives in the preference store
// under the MD5 of its name, its value text AES-encrypted and Base64-encoded; values are read
// through a cache, so an entry is decrypted at most once per process. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/crypto/aes256_cbc.h"
#include "engine/prefs/pref_file.h"
#include "game/core/prefs_cipher_settings.h"
#include "game/storage/time_util.h"
#include "game/storage/unlock_state.h"

class PlayerPrefsMgr {
  public:
    /// The single store, created on first use with the settings given to SetSettings, else
    /// with the cipher of the key settings.
    static PlayerPrefsMgr& Instance();
    /// Settings for the next creation of the single store (until the process state is reset);
    /// nullopt: no cipher.
    static void SetSettings(std::optional<PrefsCipherSettings> settings);
    /// Drops the single store, so the next Instance() creates it anew from the preference
    /// store in use (after the preference file was switched).
    static void ResetInstance();

    /// A store over the preference store in use; runs the migration of old plain entries.
    /// Without valid settings (logged) the store cannot decrypt: every entry reads as its
    /// default and nothing encrypted is written, so the entries on disk stay as they are.
    explicit PlayerPrefsMgr(const std::optional<PrefsCipherSettings>& settings);

    // General operations on entry names.
    std::string GetString(std::string_view name, std::string_view def = {});
    void SetString(std::string_view name, std::string_view value);
    int GetInt(std::string_view name, int def = 0);
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name, float def = 0.0f);
    void SetFloat(std::string_view name, float value);
    int64_t GetLong(std::string_view name, int64_t def = 0);
    void SetLong(std::string_view name, int64_t value);
    /// Removes the stored entry (not without a cipher); the cache keeps answering with its
    /// value.
    void DeleteKey(std::string_view name);
    /// Whether the preference store holds the entry (under its hashed name).
    bool HasKey(std::string_view name) const;
    /// Writes the preference store to disk now.
    void SaveRecord();
    /// Deletes every entry of the preference store, plain keys included; the cache stays.
    void CleanRecord();

    /// The key an entry name is stored under: the MD5 of its UTF-8 bytes in lowercase hex.
    static std::string StoredKey(std::string_view name);
    /// The entry that holds a known text encrypted with the key of the save.
    static std::string_view KeyCheckName();

    // Named entries.
    int VersionCodeForFirstInstall();
    /// Whether the store holds the entry, readable or not.
    bool HasVersionCodeForFirstInstall() const;
    void SetVersionCodeForFirstInstall(int value);
    int CurBackGround();
    void SetCurBackGround(int value);
    int CurCannon();
    void SetCurCannon(int value);
    EBackGroundState GetBackGroundState(int key);
    void SetBackGroundState(int key, EBackGroundState state);
    ECannonState GetCannonState(int key);
    void SetCannonState(int key, ECannonState state);
    int Property1();
    void SetProperty1(int value);
    int Property2();
    void SetProperty2(int value);
    int Property3();
    void SetProperty3(int value);
    /// p is "pSpeed", "pPower" or "pCoins".
    bool GetPropertyIsMAX(std::string_view p);
    /// Marks p as capped (always true).
    void SetPropertyIsMAX(std::string_view p);
    bool ShowRateDialog();
    void SetShowRateDialog(bool value);
    /// Today's flag: a new day of the clock gives a new entry, true again.
    bool ShowRateDialogDaily();
    void SetShowRateDialogDaily(bool value);
    /// Today's red dot of the settings button.
    bool SettingShowRedDot();
    void SetSettingShowRedDot(bool value);
    int ShowSkillGuide();
    void SetShowSkillGuide(int value);
    int ScatteringProps();
    void SetScatteringProps(int value);
    int FrozenProps();
    void SetFrozenProps(int value);
    /// When the skill video of curType was last watched (1970-01-01 00:00:00 if never).
    DateTime GetRetryTime(int curType);
    /// Records the clock's current time for curType.
    void SetRetryTime(int curType);
    /// Unix seconds of the install; 0 before the first server sync. Written exactly, as an
    /// integer text; the single-precision text of earlier saves still reads.
    double InstallTime();
    void SetInstallTime(int64_t seconds);
    int LastOpenGameDay();
    void SetLastOpenGameDay(int value);
    bool DemoA();
    void SetDemoA(bool value);
    int GetDemoB(int index);
    void SetDemoB(int index, int value);

  private:
    bool GetBool(std::string_view name, bool def);
    /// A flag of today: the entry named by today's date followed by suffix.
    bool GetDailyBool(std::string_view suffix, bool def);
    void SetDailyBool(std::string_view suffix, bool value);
    void SetBool(std::string_view name, bool value);
    std::string Encrypt(std::string_view text) const;
    std::optional<std::string> Decrypt(std::string_view stored) const;
    void MatchOldUser();
    /// Whether the cipher is the one the save was written with (its key check decrypts); a
    /// save without a check that the cipher reads, or a new one, gets it now.
    bool KeyReadsTheSave();

    std::string m_KEY;
    std::string m_IV;
    std::optional<eng::Aes256Cbc> m_RijndaelManaged;
    std::string m_Bytes;
    std::string m_RgbIV;
    std::unordered_map<std::string, std::string, eng::PrefKeyHash, std::equal_to<>> _prefDict;
    std::vector<std::string> m_OldKeys;
};
