// The key check of the encrypted store: a wrong key of the right form reads and writes nothing,
// the right key reads everything again, and saves made before the check get it.
#include <map>

#include "game/core/key_settings.h"
#include "prefs_mgr_fixture.h"

namespace {

using eng::PlayerPrefs;

// Another key of the right form: 32 bytes, the same IV.
PrefsCipherSettings OtherKey() {
    PrefsCipherSettings other = *KeySettings::Current().cipher;
    other.key = std::string(32, 'k');
    return other;
}

// The stored (encrypted) entries of the save: hashed name to stored text.
std::map<std::string, std::string> Encrypted() {
    std::map<std::string, std::string> entries;
    PlayerPrefs::Store().VisitTexts([&](std::string_view key, const std::string& value) {
        if (key.size() == 32) entries.emplace(key, value);
    });
    return entries;
}

class KeyCheckTest : public PrefsMgrTest {
  protected:
    // A save with a few encrypted entries and a plain one, written under the right key.
    void MakeSave() {
        auto& prefs = PlayerPrefsMgr::Instance();
        prefs.SetProperty1(7);
        prefs.SetCurCannon(2);
        prefs.SetInstallTime(1714550000);
        PlayerPrefs::SetInt("level", 9);
        prefs.SaveRecord();
    }
    // The next start with the given settings; errors holds what it logged.
    PlayerPrefsMgr& StartWith(std::optional<PrefsCipherSettings> settings) {
        PlayerPrefsMgr::Instance().SaveRecord();
        ProcessTest::Restart();
        PlayerPrefsMgr::SetSettings(settings);
        errors.clear();
        return PlayerPrefsMgr::Instance();
    }
    static bool HasCheck() {
        return PlayerPrefs::HasKey(PlayerPrefsMgr::StoredKey(PlayerPrefsMgr::KeyCheckName()));
    }
};

TEST_F(KeyCheckTest, AWrongKeyReadsDefaultsWritesNothingAndTheRightKeyReadsEverythingAgain) {
    MakeSave();
    EXPECT_TRUE(HasCheck()) << "a new save gets its check";
    const auto before = Encrypted();

    auto& wrong = StartWith(OtherKey());
    EXPECT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_TRUE(Logged("the cipher key is not the one the save was written with"));
    EXPECT_EQ(wrong.Property1(), 1);
    EXPECT_EQ(wrong.CurCannon(), -1);
    wrong.SetProperty1(50);  // this run plays on with it, and never writes it
    wrong.SetShowRateDialog(false);
    EXPECT_EQ(wrong.Property1(), 50);
    PlayerPrefs::SetInt("level", 10);  // the plain entries are saved as usual
    wrong.SaveRecord();
    EXPECT_EQ(errors.size(), 1u) << "no entry is logged as damaged";
    EXPECT_EQ(Encrypted(), before);

    auto& right = StartWith(KeySettings::Current().cipher);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    EXPECT_EQ(right.Property1(), 7);
    EXPECT_EQ(right.CurCannon(), 2);
    EXPECT_EQ(right.InstallTime(), 1714550000.0);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 10);
}

TEST_F(KeyCheckTest, ASaveFromBeforeTheCheckGetsItFromAKeyThatReadsItAndNotFromAnother) {
    MakeSave();
    PlayerPrefs::DeleteKey(PlayerPrefsMgr::StoredKey(PlayerPrefsMgr::KeyCheckName()));
    PlayerPrefs::Flush();
    const auto before = Encrypted();

    // Another key reads none of its entries: refused, and no check of its own is written.
    auto& wrong = StartWith(OtherKey());
    EXPECT_TRUE(Logged("the cipher key is not the one the save was written with"));
    EXPECT_EQ(wrong.Property1(), 1);
    wrong.SaveRecord();
    EXPECT_FALSE(HasCheck());
    EXPECT_EQ(Encrypted(), before);

    // The right key reads them, and the check is added; one damaged entry does not stop it.
    PlayerPrefs::SetString(PlayerPrefsMgr::StoredKey("Property2"), "QUJD");
    auto& right = StartWith(KeySettings::Current().cipher);
    EXPECT_EQ(right.Property1(), 7);
    right.SaveRecord();
    EXPECT_TRUE(HasCheck());
    for (const std::string& line : errors)
        EXPECT_EQ(line.find("is not the one the save was written with"), std::string::npos);

    // From now on the check decides.
    auto& again = StartWith(OtherKey());
    EXPECT_TRUE(Logged("the cipher key is not the one the save was written with"));
    EXPECT_EQ(again.CurCannon(), -1);
}

}  // namespace
