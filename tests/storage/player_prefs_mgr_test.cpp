// The encrypted store: stored form, cache, migration, damaged values and date-keyed entries.
#include <functional>

#include "engine/crypto/aes256_cbc.h"
#include "engine/crypto/base64.h"
#include "game/core/key_settings.h"
#include "prefs_mgr_fixture.h"

namespace {

using eng::PlayerPrefs;

TEST_F(PrefsMgrTest, StoresTheMd5OfTheNameAndOneEncryptedBlock) {
    PlayerPrefsMgr::Instance().SetShowRateDialog(true);
    const std::string key = "26750d98f538552472a97555e4752188";  // MD5 of "ShowRateDialog"
    EXPECT_EQ(PlayerPrefsMgr::StoredKey("ShowRateDialog"), key);
    const std::string* stored = PlayerPrefs::FindString(key);
    ASSERT_NE(stored, nullptr);
    // "1" and 15 zero bytes under the key and IV of the key settings, as an independent tool
    // computes it.
    EXPECT_EQ(*stored, "4QdTeAZ8Z+hADW6/YOxYAg==");
    EXPECT_FALSE(PlayerPrefs::HasKey("ShowRateDialog"));

    // Longer and empty texts: whole blocks, and nothing at all for an empty text.
    auto& prefs = PlayerPrefsMgr::Instance();
    prefs.SetString("sixteen", "0123456789abcdef");
    prefs.SetString("empty", "");
    EXPECT_EQ(PlayerPrefs::FindString(PlayerPrefsMgr::StoredKey("sixteen"))->size(), 24u);
    EXPECT_EQ(*PlayerPrefs::FindString(PlayerPrefsMgr::StoredKey("empty")), "");
    auto& fresh = Restart();
    EXPECT_EQ(fresh.GetString("sixteen"), "0123456789abcdef");
    EXPECT_EQ(fresh.GetString("empty", "default"), "");
}

TEST_F(PrefsMgrTest, ReadsFromTheCacheAndAFreshStoreDecrypts) {
    auto& prefs = PlayerPrefsMgr::Instance();
    prefs.SetScatteringProps(3);
    // Spoil the stored text: a read that decrypted would fall back to the default 0.
    const std::string key = PlayerPrefsMgr::StoredKey("ScatteringProps");
    const std::string good = *PlayerPrefs::FindString(key);
    PlayerPrefs::SetString(key, "spoiled!");
    EXPECT_EQ(prefs.ScatteringProps(), 3);
    PlayerPrefs::SetString(key, good);

    // The first default read for a missing entry stays until a setter writes it.
    EXPECT_EQ(prefs.GetInt("missing", 5), 5);
    EXPECT_EQ(prefs.GetInt("missing", 9), 5);
    prefs.SetInt("missing", 9);
    EXPECT_EQ(prefs.GetInt("missing", 1), 9);

    // DeleteKey removes the stored entry only; this run keeps reading the cached value.
    prefs.SetFrozenProps(2);
    prefs.DeleteKey("FrozenProps");
    EXPECT_FALSE(prefs.HasKey("FrozenProps"));
    EXPECT_EQ(prefs.FrozenProps(), 2);

    auto& fresh = Restart();
    EXPECT_EQ(fresh.ScatteringProps(), 3);
    EXPECT_EQ(fresh.GetInt("missing"), 9);
    EXPECT_EQ(fresh.FrozenProps(), 0);
}

TEST_F(PrefsMgrTest, ANewInstallReadsTheDefaults) {
    auto& p = PlayerPrefsMgr::Instance();
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"VersionCodeForFirstInstall", [&] { return p.VersionCodeForFirstInstall(); }},
        {"CurBackGround", [&] { return p.CurBackGround(); }},
        {"CurCannon", [&] { return p.CurCannon(); }},
        {"ShowSkillGuide", [&] { return p.ShowSkillGuide(); }},
        {"LastOpenGameDay", [&] { return p.LastOpenGameDay(); }},
        {"Property1", [&] { return p.Property1() - 2; }},
        {"Property3", [&] { return p.Property3() - 2; }},
        {"ShowRateDialog", [&] { return p.ShowRateDialog() ? -1 : 0; }},
        {"ShowRateDialogDaily", [&] { return p.ShowRateDialogDaily() ? -1 : 0; }},
        {"SettingShowRedDot", [&] { return p.SettingShowRedDot() ? -1 : 0; }},
        {"DemoA", [&] { return p.DemoA() ? -1 : 0; }},
    };
    for (const auto& [name, read] : cases) EXPECT_EQ(read(), -1) << name;
    EXPECT_EQ(p.ScatteringProps(), 0);
    EXPECT_EQ(p.GetDemoB(4), 0);
    EXPECT_EQ(p.GetCannonState(2), ECannonState::Locked);
    EXPECT_EQ(p.GetBackGroundState(2), EBackGroundState::Locked);
    EXPECT_FALSE(p.GetPropertyIsMAX("pSpeed"));
    EXPECT_EQ(TimeUtil::FormatDateTime(p.GetRetryTime(0)), "1970-01-01 00:00:00");
}

TEST_F(PrefsMgrTest, TypedValuesSurviveARestart) {
    auto& p = PlayerPrefsMgr::Instance();
    Advance(1.25);
    p.SetRetryTime(1);
    const DateTime watched = TimeMgr::Instance().NowTime();
    p.SetLong("long", -9000000000123LL);
    p.SetFloat("float", 0.1f);
    p.SetFloat("big", 1714567890.0f);
    p.SetCannonState(4, ECannonState::UnLocked);
    p.SetPropertyIsMAX("pPower");
    p.SetShowRateDialog(false);
    p.SetString("words", "not a number");

    auto& q = Restart();
    EXPECT_EQ(q.GetRetryTime(1), watched);
    EXPECT_EQ(q.GetLong("long"), -9000000000123LL);
    EXPECT_EQ(q.GetFloat("float"), 0.1f);
    EXPECT_EQ(q.GetFloat("big"), 1714568000.0f);  // seven significant digits
    EXPECT_EQ(q.GetCannonState(4), ECannonState::UnLocked);
    EXPECT_TRUE(q.GetPropertyIsMAX("pPower"));
    EXPECT_FALSE(q.GetPropertyIsMAX("pSpeed"));
    EXPECT_FALSE(q.ShowRateDialog());
    // Text that is not a number reads as 0 through the typed reads, whatever the default.
    EXPECT_EQ(q.GetInt("words", 1), 0);
    EXPECT_EQ(q.GetFloat("words", 1), 0.0f);
}

TEST_F(PrefsMgrTest, MovesOldPlainEntriesIntoTheEncryptedStore) {
    PlayerPrefs::SetInt("_DemoA", 0);
    PlayerPrefs::SetInt("_DemoB7", 42);
    PlayerPrefs::SetInt("_DemoB29", -3);
    PlayerPrefs::SetInt("_DemoB30", 9);  // not one of the old names
    Restart();                           // the migration runs when the store is created
    auto& p = PlayerPrefsMgr::Instance();
    for (const char* name : {"_DemoA", "_DemoB7", "_DemoB29"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(name)) << name;
        EXPECT_TRUE(p.HasKey(name)) << name;
    }
    EXPECT_FALSE(p.HasKey("_DemoB6"));
    EXPECT_EQ(PlayerPrefs::GetInt("_DemoB30"), 9);

    auto& q = Restart();
    EXPECT_FALSE(q.DemoA());
    EXPECT_EQ(q.GetDemoB(7), 42);
    EXPECT_EQ(q.GetDemoB(29), -3);
    EXPECT_FALSE(PlayerPrefs::HasKey("_DemoB7"));
}

TEST_F(PrefsMgrTest, ADamagedValueReadsAsTheDefaultAndIsLoggedOnce) {
    const PrefsCipherSettings settings = *KeySettings::Current().cipher;
    const auto aes = eng::Aes256Cbc::Create(settings.key, *eng::Base64Decode(settings.iv));
    const std::pair<const char*, std::string> damages[] = {
        {"not Base64", "&&not base64&&"},
        {"not whole blocks", eng::Base64Encode("fifteen bytes..")},
        {"noise", eng::Base64Encode(aes->Encrypt("\xff\xfe\x80 not utf-8"))},
    };
    for (const auto& [name, stored] : damages) {
        PlayerPrefs::SetString(PlayerPrefsMgr::StoredKey(name), stored);
    }
    PlayerPrefs::SetInt(PlayerPrefsMgr::StoredKey("not a text"), 12);

    auto& p = PlayerPrefsMgr::Instance();
    errors.clear();
    for (const char* name : {"not Base64", "not whole blocks", "noise", "not a text"}) {
        EXPECT_EQ(p.GetInt(name, 4), 4) << name;
        EXPECT_EQ(p.GetInt(name, 4), 4) << name;
    }
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(PrefsMgrTest, DailyEntriesStartAfreshOnTheNextDayOfTheClock) {
    SyncServer(TimeUtil::Make(2024, 5, 1, 23, 59, 50));
    auto& p = PlayerPrefsMgr::Instance();
    p.SetShowRateDialogDaily(false);
    p.SetSettingShowRedDot(false);
    EXPECT_FALSE(p.ShowRateDialogDaily());
    EXPECT_EQ(p.GetInt("2024-05-01ShowRateDialogDaily", 1), 0);  // the entry is named by date

    Advance(11);  // past midnight on the game clock
    EXPECT_TRUE(p.ShowRateDialogDaily());
    EXPECT_TRUE(p.SettingShowRedDot());

    auto& q = Restart();
    SyncServer(TimeUtil::Make(2024, 5, 1, 8, 0, 0));
    EXPECT_FALSE(q.ShowRateDialogDaily());
    EXPECT_FALSE(q.SettingShowRedDot());
}

// A save made on the phone holds its own text forms: the general date and time of its locale
// and daily entries named with its short date. Both still read; ours are written as before.
TEST_F(PrefsMgrTest, ValuesInThePhonesTextFormsStillRead) {
    auto& p = PlayerPrefsMgr::Instance();
    p.SetString("GetRetryTime1", "5/1/2024 3:04:05 PM");
    EXPECT_EQ(p.GetRetryTime(1), TimeUtil::Make(2024, 5, 1, 15, 4, 5));

    SyncServer(TimeUtil::Make(2024, 5, 1, 9));
    p.SetString("5/1/2024ShowRateDialogDaily", "0");
    p.SetString("5/1/2024", "0");
    EXPECT_FALSE(p.ShowRateDialogDaily());
    EXPECT_FALSE(p.SettingShowRedDot());
    p.SetShowRateDialogDaily(true);  // ours now exists, and wins
    EXPECT_TRUE(p.ShowRateDialogDaily());
    EXPECT_EQ(p.GetInt("2024-05-01ShowRateDialogDaily", 0), 1);
    SyncServer(TimeUtil::Make(2024, 5, 2, 9));
    EXPECT_TRUE(p.SettingShowRedDot()) << "the next day starts afresh";
}

}  // namespace
