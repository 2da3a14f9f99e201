// The named entries of the encrypted store: each one's entry name, type and default.
#include <array>
#include <cstring>

#include "engine/core/log.h"
#include "game/core/value_text.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/time_mgr.h"

namespace {

// The number follows the prefix with no separator, so Numbered("GetCannonState", 3) is
// "GetCannonState3". No prefix passed in here ends in a digit, so two different pairs cannot give
// the same name.
std::string Numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

// The entry that marks a property at its top level, named on the stack: the shops ask for it
// every frame they show.
class MaxEntry {
  public:
    // The prefix has 17 characters, so a property of up to 47 fits the 64-byte array: "pSpeed"
    // gives the 23 characters of "_SetPropertyIsMAXpSpeed". A longer one goes into a std::string
    // instead of overrunning the array.
    explicit MaxEntry(std::string_view property) {
        constexpr std::string_view kPrefix = "_SetPropertyIsMAX";
        if (kPrefix.size() + property.size() > chars_.size()) {
            long_ = std::string(kPrefix) + std::string(property);
            name_ = long_;
            return;
        }
        std::memcpy(chars_.data(), kPrefix.data(), kPrefix.size());
        std::memcpy(chars_.data() + kPrefix.size(), property.data(), property.size());
        name_ = std::string_view(chars_.data(), kPrefix.size() + property.size());
    }
    // name_ points into this object's own chars_ or long_, so a copy would hold a view into the
    // object it was copied from.
    MaxEntry(const MaxEntry&) = delete;
    MaxEntry& operator=(const MaxEntry&) = delete;
    std::string_view name() const { return name_; }

  private:
    std::array<char, 64> chars_;
    std::string long_;
    std::string_view name_;
};

}  // namespace

// For the suffix "ShowRateDialogDaily" on 1 May 2024 this looks for
// "2024-05-01ShowRateDialogDaily", then "5/1/2024ShowRateDialogDaily". When neither exists the
// last line reads our name, and a name never written gives def, so a flag resets by itself when
// the day changes.
bool PlayerPrefsMgr::GetDailyBool(std::string_view suffix, bool def) {
    // Written under today's date as we write it; a save from the phone names today's entry with
    // its short date ("5/1/2024") instead, and that one counts while ours does not exist.
    const DateTime now = TimeMgr::Instance().NowTime();
    const std::string ours = TimeUtil::ShortDate(now) + std::string(suffix);
    if (!HasKey(ours)) {
        const std::string phone = TimeUtil::PhoneShortDate(now) + std::string(suffix);
        if (HasKey(phone)) return GetBool(phone, def);
    }
    return GetBool(ours, def);
}

// Writes only under our date form; once that entry exists, GetDailyBool no longer looks at the
// phone's entry for the day.
void PlayerPrefsMgr::SetDailyBool(std::string_view suffix, bool value) {
    SetBool(TimeUtil::ShortDate(TimeMgr::Instance().NowTime()) + std::string(suffix), value);
}

namespace {
constexpr std::string_view kVersionCodeForFirstInstall = "version_code_for_first_install";
}  // namespace

int PlayerPrefsMgr::VersionCodeForFirstInstall() {
    return GetInt(kVersionCodeForFirstInstall, -1);
}
bool PlayerPrefsMgr::HasVersionCodeForFirstInstall() const {
    return HasKey(kVersionCodeForFirstInstall);
}
void PlayerPrefsMgr::SetVersionCodeForFirstInstall(int value) {
    SetInt(kVersionCodeForFirstInstall, value);
}

int PlayerPrefsMgr::CurBackGround() {
    return GetInt("CurBackGround", -1);
}
void PlayerPrefsMgr::SetCurBackGround(int value) {
    SetInt("CurBackGround", value);
}

// The stored name differs from the method's and has to stay: another name hashes to another key,
// and the saved choice would then read as -1.
int PlayerPrefsMgr::CurCannon() {
    return GetInt("CurCannonState", -1);
}
void PlayerPrefsMgr::SetCurCannon(int value) {
    SetInt("CurCannonState", value);
}

// The stored number is cast without a range check, so the enum's numeric values are part of the
// save format: renumbering them changes what existing saves mean. A key never written gives the
// state with value 0.
EBackGroundState PlayerPrefsMgr::GetBackGroundState(int key) {
    return static_cast<EBackGroundState>(GetInt(Numbered("GetBackGroundState", key), 0));
}
void PlayerPrefsMgr::SetBackGroundState(int key, EBackGroundState state) {
    SetInt(Numbered("GetBackGroundState", key), static_cast<int>(state));
}

ECannonState PlayerPrefsMgr::GetCannonState(int key) {
    return static_cast<ECannonState>(GetInt(Numbered("GetCannonState", key), 0));
}
void PlayerPrefsMgr::SetCannonState(int key, ECannonState state) {
    SetInt(Numbered("GetCannonState", key), static_cast<int>(state));
}

int PlayerPrefsMgr::Property1() {
    return GetInt("Property1", 1);
}
void PlayerPrefsMgr::SetProperty1(int value) {
    SetInt("Property1", value);
}
int PlayerPrefsMgr::Property2() {
    return GetInt("Property2", 1);
}
void PlayerPrefsMgr::SetProperty2(int value) {
    SetInt("Property2", value);
}
int PlayerPrefsMgr::Property3() {
    return GetInt("Property3", 1);
}
void PlayerPrefsMgr::SetProperty3(int value) {
    SetInt("Property3", value);
}

// The temporary MaxEntry lives until the end of the full expression, so its view stays valid
// through the call; a view kept past this statement would dangle.
bool PlayerPrefsMgr::GetPropertyIsMAX(std::string_view p) {
    return GetBool(MaxEntry(p).name(), false);
}
void PlayerPrefsMgr::SetPropertyIsMAX(std::string_view p) {
    SetBool(MaxEntry(p).name(), true);
}

bool PlayerPrefsMgr::ShowRateDialog() {
    return GetBool("ShowRateDialog", true);
}
void PlayerPrefsMgr::SetShowRateDialog(bool value) {
    SetBool("ShowRateDialog", value);
}

bool PlayerPrefsMgr::ShowRateDialogDaily() {
    return GetDailyBool("ShowRateDialogDaily", true);
}
void PlayerPrefsMgr::SetShowRateDialogDaily(bool value) {
    SetDailyBool("ShowRateDialogDaily", value);
}

bool PlayerPrefsMgr::SettingShowRedDot() {
    return GetDailyBool("", true);
}
void PlayerPrefsMgr::SetSettingShowRedDot(bool value) {
    SetDailyBool("", value);
}

int PlayerPrefsMgr::ShowSkillGuide() {
    return GetInt("ShowSkillGuide", -1);
}
void PlayerPrefsMgr::SetShowSkillGuide(int value) {
    SetInt("ShowSkillGuide", value);
}

int PlayerPrefsMgr::ScatteringProps() {
    return GetInt("ScatteringProps", 0);
}
void PlayerPrefsMgr::SetScatteringProps(int value) {
    SetInt("ScatteringProps", value);
}

int PlayerPrefsMgr::FrozenProps() {
    return GetInt("FrozenProps", 0);
}
void PlayerPrefsMgr::SetFrozenProps(int value) {
    SetInt("FrozenProps", value);
}

// The default goes in as text, so a type never recorded takes the same parse as a saved one and
// comes out as 1970-01-01 00:00:00. Text that cannot be parsed is logged and gives that same
// moment, so callers see it as never watched.
DateTime PlayerPrefsMgr::GetRetryTime(int curType) {
    const DateTime epoch = TimeUtil::Make(1970, 1, 1);
    const std::string name = Numbered("GetRetryTime", curType);
    const std::string text = GetString(name, TimeUtil::FormatDateTime(epoch));
    if (auto moment = TimeUtil::ParseDateTime(text)) return *moment;
    eng::Log::Error("encrypted entry \"" + name + "\" holds no moment: \"" + text + "\"");
    return epoch;
}
void PlayerPrefsMgr::SetRetryTime(int curType) {
    SetString(Numbered("GetRetryTime", curType),
              TimeUtil::FormatDateTime(TimeMgr::Instance().NowTime()));
}

double PlayerPrefsMgr::InstallTime() {
    // A single-precision text keeps only about 1000 s of a present-day time, so ours are whole
    // seconds; the general float text ("1.714568e+09") of earlier saves still reads.
    const std::string text = GetString("_InstallTime", "0");
    // The exact reading has to come first: single precision steps by 128 s at this size, so
    // 1714568123 would come back as 1714568064. Text that neither reading accepts gives 0, which
    // TimeMgr::SyncTime takes as not yet recorded.
    if (auto exact = ValueText::ToLong(text)) return static_cast<double>(*exact);
    return ValueText::ToFloat(text).value_or(0.0f);
}
void PlayerPrefsMgr::SetInstallTime(int64_t seconds) {
    SetLong("_InstallTime", seconds);
}

int PlayerPrefsMgr::LastOpenGameDay() {
    return GetInt("_LastOpenGameDay", -1);
}
void PlayerPrefsMgr::SetLastOpenGameDay(int value) {
    SetInt("_LastOpenGameDay", value);
}

// Read as a number, so a stored value other than 0 counts as true; a missing entry gives 1, hence
// true.
bool PlayerPrefsMgr::DemoA() {
    return GetInt("_DemoA", 1) != 0;
}
void PlayerPrefsMgr::SetDemoA(bool value) {
    SetBool("_DemoA", value);
}

int PlayerPrefsMgr::GetDemoB(int index) {
    return GetInt(Numbered("_DemoB", index), 0);
}
void PlayerPrefsMgr::SetDemoB(int index, int value) {
    SetInt(Numbered("_DemoB", index), value);
}
