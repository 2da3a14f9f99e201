#pragma once
// Conversions between the game clock's local date and time, Unix time and the texts the game
// saves: moments as "yyyy-MM-dd HH:mm:ss" (with ".ffffff" when there is a fraction of a second)
// and dates as "yyyy-MM-dd", the same in every locale. Saves made on the phone hold its text
// forms ("5/1/2024 3:04:05 PM", "5/1/2024"); those still read.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A local date and time with no time zone attached, to the microsecond.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

class TimeUtil {
  public:
    /// 1970-01-01 00:00:00 UTC plus seconds, as local time.
    static DateTime GetTimeByStamp(double seconds);
    /// Seconds from 1970-01-01 00:00:00 to the clock's NowTime, with no time-zone conversion.
    static double GetCurrentTime();
    /// The same span in whole milliseconds (fraction cut off).
    static int64_t GetTimeStamp();
    /// The shortest decimal text that reads back as d.
    static std::string DoubleToString(double d);
    /// The number s holds; 0 when s is not a decimal number.
    static double StringToDouble(std::string_view s);

    /// The earliest moment the clock can hold, 0001-01-01 00:00:00.
    static DateTime MinValue();
    /// A local moment from its calendar fields.
    static DateTime Make(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                         int second = 0);
    /// Unix seconds of a local moment, by the device's time zone.
    static double ToUnixSeconds(DateTime local);
    /// A point of the system clock as local time.
    static DateTime FromSystem(std::chrono::system_clock::time_point t);

    /// "yyyy-MM-dd HH:mm:ss", with ".ffffff" added when t has a fraction of a second.
    static std::string FormatDateTime(DateTime t);
    /// Reads what FormatDateTime writes (a fraction of 1 to 6 digits), or the phone's general
    /// text "M/d/yyyy h:mm:ss AM" (or with a 24-hour "H:mm:ss" and no AM/PM); nullopt otherwise.
    static std::optional<DateTime> ParseDateTime(std::string_view text);
    /// The date of t as "yyyy-MM-dd" (the game's short date text).
    static std::string ShortDate(DateTime t);
    /// The date of t as the phone's short date text "M/d/yyyy", which entries saved on the
    /// phone are named with.
    static std::string PhoneShortDate(DateTime t);
};
