// The game clock: server and device sync, the install day count, and the clock's texts.
#include "game/core/value_text.h"
#include "prefs_mgr_fixture.h"

namespace {

using TimeMgrTest = PrefsMgrTest;

// Drives the game clock through server syncs, a replaceable device clock and the engine's virtual
// time, then checks the dates, day counts and texts that come out. The fixture has already synced
// once, and that first server sync stores the install time; a test that needs another install must
// clean the record and restart before syncing again. Day counts compare local calendar dates in
// UTC+8. The last tests need no clock and check the conversions between moments, numbers and their
// texts.
TEST_F(TimeMgrTest, CountsCalendarDaysSinceInstall) {
    // The fixture's first server sync (2024-05-01 12:00) is the install.
    const double installed = PlayerPrefsMgr::Instance().InstallTime();
    EXPECT_EQ(installed, TimeUtil::ToUnixSeconds(TimeUtil::Make(2024, 5, 1, 12)));
    // Dates count, not spans of 24 hours: 00:20 on the install day is before the install itself
    // and still day 0, while 00:10 the next day is day 1 after only 12 hours and 10 minutes. From
    // the eighth day on, the text stays "day 8+".
    const std::pair<DateTime, const char*> cases[] = {
        {TimeUtil::Make(2024, 5, 1, 0, 20), "day 0"}, {TimeUtil::Make(2024, 5, 1, 23, 50), "day 0"},
        {TimeUtil::Make(2024, 5, 2, 0, 10), "day 1"}, {TimeUtil::Make(2024, 5, 8, 23, 0), "day 7"},
        {TimeUtil::Make(2024, 5, 9, 1, 0), "day 8+"}, {TimeUtil::Make(2025, 1, 1), "day 8+"},
    };
    for (const auto& [now, text] : cases) {
        SyncServer(now);
        EXPECT_EQ(TimeMgr::Instance().GetDayAfterInstall(), text) << TimeUtil::FormatDateTime(now);
    }
    // Later syncs keep the first install time, also after a restart.
    Restart();
    SyncServer(TimeUtil::Make(2024, 6, 1));
    EXPECT_EQ(PlayerPrefsMgr::Instance().InstallTime(), installed);
}

TEST_F(TimeMgrTest, AnInstallJustBeforeMidnightIsKeptExactlyAndOldSavesStillRead) {
    // Removes the install time stored by the fixture's sync; the restart then drops what is in
    // memory, so the next server sync counts as the install.
    PlayerPrefsMgr::Instance().CleanRecord();
    Restart();
    const DateTime lateInstall = TimeUtil::Make(2024, 5, 1, 23, 59, 30);
    SyncServer(lateInstall);
    EXPECT_EQ(TimeMgr::Instance().GetDayAfterInstall(), "day 0");
    EXPECT_EQ(Restart().InstallTime(), TimeUtil::ToUnixSeconds(lateInstall));
    // Whole seconds are stored in full: local midnight is 1714579200, less 30 seconds.
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetString("_InstallTime"), "1714579170");
    // 23:59:30 plus 31 seconds is 00:00:01 on the next date, so this is already day 1.
    SyncServer(lateInstall + std::chrono::seconds(31));
    EXPECT_EQ(TimeMgr::Instance().GetDayAfterInstall(), "day 1");

    // Earlier saves hold the single-precision text, about 1000 s off: one that lands after
    // today's date (2024-05-02 00:13:20) still counts as the install day, never as day -1.
    struct Case {
        const char* stored;
        DateTime now;
        const char* day;
    };
    // The first text reads as 1714580000, 800 seconds past midnight on 2 May, so a clock on 1 May
    // would give -1 and is held at 0. The same text seen on 4 May gives 2. The third is exactly
    // noon on 1 May, two dates before 3 May.
    const Case cases[] = {{"1.71458e+09", TimeUtil::Make(2024, 5, 1, 23, 58), "day 0"},
                          {"1.71458e+09", TimeUtil::Make(2024, 5, 4, 9), "day 2"},
                          {"1.714536e+09", TimeUtil::Make(2024, 5, 3, 9), "day 2"}};
    for (const Case& c : cases) {
        PlayerPrefsMgr::Instance().SetString("_InstallTime", c.stored);
        SyncServer(c.now);
        EXPECT_EQ(TimeMgr::Instance().GetDayAfterInstall(), c.day) << c.stored;
    }
}

TEST_F(TimeMgrTest, DeviceTimeLeavesTheInstallTimeUnset) {
    PlayerPrefsMgr::Instance().CleanRecord();
    Restart();
    TimeMgr::SetDeviceClock([] { return TimeUtil::Make(2030, 3, 4, 5, 6, 7); });
    // With network time off, SyncTime takes the device clock and ignores its argument.
    TimeMgr::Instance().isUseNetTime = false;
    TimeMgr::Instance().SyncTime(TimeUtil::Make(2024, 5, 1, 12));  // ignored
    EXPECT_EQ(TimeUtil::FormatDateTime(TimeMgr::Instance().NowTime()), "2030-03-04 05:06:07");
    // Zero means unset; a device sync must not record an install, or a wrong phone clock would fix
    // the day count for good.
    EXPECT_EQ(PlayerPrefsMgr::Instance().InstallTime(), 0.0);
    // An unset install time counts as stamp 0, which is 1 January 1970 in this zone, so the count
    // is 21977 days.
    EXPECT_EQ(TimeMgr::Instance().DayAfterInstall(),
              (std::chrono::floor<std::chrono::days>(TimeUtil::Make(2030, 3, 4)) -
               std::chrono::floor<std::chrono::days>(TimeUtil::Make(1970, 1, 1)))
                  .count());
    EXPECT_EQ(TimeMgr::Instance().GetDayAfterInstall(), "day 8+");
}

TEST_F(TimeMgrTest, AdvancesWithTimeSinceStartNotTheDeviceClock) {
    // Only time after the sync may be added. Counting these 100 seconds too would put the clock at
    // 00:01:10 on 2 May straight away.
    Advance(100);  // the sync happens some time after start
    TimeMgr::SetDeviceClock([] { return TimeUtil::Make(2020, 1, 1, 12); });
    SyncServer(TimeUtil::Make(2024, 5, 1, 23, 59, 30));
    const DateTime login = TimeMgr::Instance().LoginTime();
    Advance(29);
    EXPECT_EQ(TimeUtil::ShortDate(TimeMgr::Instance().NowTime()), "2024-05-01");
    // 31 seconds after the sync it is 00:00:01, so the date changes although the device clock
    // stands still in 2020.
    Advance(2);
    EXPECT_EQ(TimeUtil::ShortDate(TimeMgr::Instance().NowTime()), "2024-05-02");
    EXPECT_EQ(TimeMgr::Instance().LoginTime(), login);
    // The tolerance covers rounding, since time is advanced in float steps.
    EXPECT_NEAR(TimeUtil::GetCurrentTime() -
                    std::chrono::duration<double>(login.time_since_epoch()).count(),
                31.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(TimeUtil::GetTimeStamp()), TimeUtil::GetCurrentTime() * 1000,
                1.0);
}

TEST_F(TimeMgrTest, ConvertsBetweenUnixTimeAndLocalTime) {
    // The fixture's zone is UTC+8.
    EXPECT_EQ(TimeUtil::FormatDateTime(TimeUtil::GetTimeByStamp(0)), "1970-01-01 08:00:00");
    // A fraction is printed with six digits; whole seconds, as above, get none.
    EXPECT_EQ(TimeUtil::FormatDateTime(TimeUtil::GetTimeByStamp(1714579200.5)),
              "2024-05-02 00:00:00.500000");
    EXPECT_DOUBLE_EQ(TimeUtil::ToUnixSeconds(TimeUtil::Make(2024, 5, 2)), 1714579200.0);
    EXPECT_EQ(TimeUtil::ShortDate(TimeUtil::Make(2024, 12, 31, 23, 59, 59)), "2024-12-31");
}

TEST_F(TimeMgrTest, MomentTextsRoundTripAndRejectOthers) {
    using namespace std::chrono;
    // Covers a leap day with one microsecond, the finest step the text holds, and the lowest value
    // of the type.
    const DateTime moments[] = {
        TimeUtil::Make(1970, 1, 1), TimeUtil::Make(2024, 2, 29, 23, 59, 59) + microseconds(1),
        TimeUtil::Make(2024, 5, 1, 7, 8, 9) + milliseconds(250), TimeUtil::MinValue()};
    for (const DateTime t : moments) {
        EXPECT_EQ(TimeUtil::ParseDateTime(TimeUtil::FormatDateTime(t)), t)
            << TimeUtil::FormatDateTime(t);
    }
    // Fraction digits count from the left: .25 is 250 milliseconds, not 25 microseconds.
    EXPECT_EQ(TimeUtil::ParseDateTime("2024-05-01 07:08:09.25"),
              TimeUtil::Make(2024, 5, 1, 7, 8, 9) + milliseconds(250));
    // The phone's general text, with AM/PM or 24 hours.
    const std::pair<const char*, DateTime> phone[] = {
        {"5/1/2024 3:04:05 PM", TimeUtil::Make(2024, 5, 1, 15, 4, 5)},
        {"12/31/2024 12:00:00 AM", TimeUtil::Make(2024, 12, 31, 0, 0, 0)},
        {"1/2/2024 12:30:59 PM", TimeUtil::Make(2024, 1, 2, 12, 30, 59)},
        {"05/01/2024 15:04:05", TimeUtil::Make(2024, 5, 1, 15, 4, 5)}};
    for (const auto& [text, moment] : phone)
        EXPECT_EQ(TimeUtil::ParseDateTime(text), moment) << text;
    EXPECT_EQ(TimeUtil::PhoneShortDate(TimeUtil::Make(2024, 5, 1, 23)), "5/1/2024");
    // Near misses of the two accepted forms: impossible dates, hour 24, hours 0 and 13 beside
    // AM/PM, missing seconds, a two-digit year, lower-case pm and a seventh fraction digit. Each
    // gives no value rather than a corrected moment.
    for (const char* bad :
         {"", "2024-05-01", "2024-02-30 00:00:00", "2024-05-01 24:00:00", "2024-05-01T07:08:09",
          "2024-05-01 07:08:09.", "5/1/2024 7:08 AM", "2024-05-01 07:08:09.1234567",
          "13/1/2024 1:00:00 PM", "5/1/2024 13:00:00 PM", "5/1/2024 0:00:00 AM", "5/1/24 1:00:00",
          "5/1/2024 1:00:00 pm", "2/30/2024 1:00:00 AM", "5//2024 1:00:00"}) {
        EXPECT_FALSE(TimeUtil::ParseDateTime(bad).has_value()) << bad;
    }
}

TEST_F(TimeMgrTest, NumberTextsAreLocaleFreeAndReadBack) {
    // Floats near 1.7 billion lie 128 apart, so 1714567890 is held as 1714567936 and printed with
    // seven digits. A moment kept this way loses its seconds.
    const std::pair<float, const char*> floats[] = {{0.0f, "0"},
                                                    {3.0f, "3"},
                                                    {0.1f, "0.1"},
                                                    {-2.5f, "-2.5"},
                                                    {1714567890.0f, "1.714568e+09"},
                                                    {1e-7f, "1e-07"}};
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(ValueText::FromFloat(value), text);
        EXPECT_EQ(ValueText::ToFloat(text), std::stof(text)) << text;
    }
    // Outer spaces and a single sign are accepted, but the rest must be a whole number within
    // int32_t: 2147483648 is one above the maximum and yields no value instead of wrapping.
    const std::pair<const char*, std::optional<int32_t>> ints[] = {{"42", 42},
                                                                   {" -7 ", -7},
                                                                   {"+3", 3},
                                                                   {"", std::nullopt},
                                                                   {"1.5", std::nullopt},
                                                                   {"12abc", std::nullopt},
                                                                   {"2147483648", std::nullopt},
                                                                   {"+-1", std::nullopt}};
    for (const auto& [text, value] : ints) EXPECT_EQ(ValueText::ToInt(text), value) << text;
    // Exact equality requires enough digits for a double, more than FromFloat prints.
    EXPECT_EQ(TimeUtil::StringToDouble(TimeUtil::DoubleToString(0.1)), 0.1);
    // Unreadable text gives 0.0 here, whereas ToInt returns an empty optional.
    EXPECT_EQ(TimeUtil::StringToDouble("abc"), 0.0);
}

}  // namespace
