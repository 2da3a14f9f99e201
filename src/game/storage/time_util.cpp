/*
 * Converts moments between Unix time, the zone-less local DateTime of the game clock, and saved
 * text. Unix values come in through FromUnixMicros, which adds the device's offset for that very
 * second; ToUnixSeconds goes back through mktime and the same time zone. Parsing picks one of two
 * readers by whether the text has a slash, and both check the fields before building a moment.
 * GetCurrentTime and GetTimeStamp read TimeMgr's clock, so they mean little before its first sync.
 */
#include "game/storage/time_util.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/core/value_text.h"
#include "game/storage/time_mgr.h"

namespace {

using namespace std::chrono;

// Local offset from UTC at the Unix second t, by the device's time zone.
seconds LocalOffset(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC with summer time included, so a zone at UTC+2 gives
    // 7200.
    return seconds(local.tm_gmtoff);
}

DateTime FromUnixMicros(microseconds since) {
    // floor rounds towards the past, so half a second before 1970 looks up the offset at second
    // -1, where truncation would use 0. The fraction survives because the offset is added to
    // since, not to whole.
    const auto whole = floor<seconds>(since);
    return DateTime(since + LocalOffset(static_cast<std::time_t>(whole.count())));
}

// Reads exactly n decimal digits at text[pos]; false when they are not all digits.
bool Digits(std::string_view text, size_t pos, size_t n, int& out) {
    if (pos + n > text.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        // out may already hold part of a number when this returns false, so callers must drop it.
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// A reader that moves along a text: numbers of a fixed or a short (1-2) length, characters.
struct Cursor {
    std::string_view text;
    size_t pos = 0;
    bool Fixed(size_t n, int& out) {
        if (!Digits(text, pos, n, out)) return false;
        pos += n;
        return true;
    }
    bool Short(int& out) {
        size_t n = 0;
        while (n < 2 && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') ++n;
        return n > 0 && Fixed(n, out);
    }
    bool Is(char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    }
};

// The phone's general date and time: "M/d/yyyy h:mm:ss AM" or "M/d/yyyy H:mm:ss".
std::optional<DateTime> ParsePhoneDateTime(std::string_view text) {
    Cursor c{text, 0};
    int mo, d, y, h, mi, s;
    if (!c.Short(mo) || !c.Is('/') || !c.Short(d) || !c.Is('/') || !c.Fixed(4, y) || !c.Is(' ') ||
        !c.Short(h) || !c.Is(':') || !c.Fixed(2, mi) || !c.Is(':') || !c.Fixed(2, s)) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(c.pos);
    if (rest == " AM" || rest == " PM") {
        // Checked before the conversion below, which would turn 13 PM into an acceptable 13.
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        h = h % 12 + (rest == " PM" ? 12 : 0);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)),
                             day(static_cast<unsigned>(d))};
    // ok() must pass before the date is converted: 2/30/2024 would otherwise come out as 1 March.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return DateTime(local_days(ymd) + hours(h) + minutes(mi) + seconds(s));
}

}  // namespace

DateTime TimeUtil::GetTimeByStamp(double secs) {
    return FromUnixMicros(duration_cast<microseconds>(duration<double>(secs)));
}

// NowTime is local, so in a zone at UTC+2 this is 7200 more than Unix time; ToUnixSeconds gives
// the converted value.
double TimeUtil::GetCurrentTime() {
    return duration<double>(TimeMgr::Instance().NowTime().time_since_epoch()).count();
}

int64_t TimeUtil::GetTimeStamp() {
    return duration_cast<milliseconds>(TimeMgr::Instance().NowTime().time_since_epoch()).count();
}

std::string TimeUtil::DoubleToString(double d) {
    return ValueText::FromDouble(d);
}

double TimeUtil::StringToDouble(std::string_view s) {
    return ValueText::ToDouble(s).value_or(0.0);
}

DateTime TimeUtil::MinValue() {
    return DateTime(local_days(year(1) / January / 1));
}

// Fields are not checked here: hours, minutes and seconds simply add up, and the caller must pass
// a month and day that form a real date.
DateTime TimeUtil::Make(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return DateTime(local_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s));
}

double TimeUtil::ToUnixSeconds(DateTime t) {
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss hms(floor<seconds>(t - day));
    std::tm local{};
    // tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
    local.tm_year = int(ymd.year()) - 1900;
    local.tm_mon = static_cast<int>(unsigned(ymd.month())) - 1;
    local.tm_mday = static_cast<int>(unsigned(ymd.day()));
    local.tm_hour = static_cast<int>(hms.hours().count());
    local.tm_min = static_cast<int>(hms.minutes().count());
    local.tm_sec = static_cast<int>(hms.seconds().count());
    local.tm_isdst = -1;  // let the time zone say whether summer time applies
    const std::time_t whole = std::mktime(&local);
    return static_cast<double>(whole) + duration<double>(t - floor<seconds>(t)).count();
}

DateTime TimeUtil::FromSystem(system_clock::time_point t) {
    return FromUnixMicros(duration_cast<microseconds>(t.time_since_epoch()));
}

std::string TimeUtil::FormatDateTime(DateTime t) {
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss hms(t - day);
    char buf[48];
    int n = std::snprintf(
        buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
        unsigned(ymd.day()), static_cast<int>(hms.hours().count()),
        static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    // Whole seconds keep the 19-character form; 5000 microseconds add ".005000", padded so the
    // digits keep their place value.
    if (const auto micros = hms.subseconds().count(); micros != 0 && n > 0) {
        std::snprintf(buf + n, sizeof buf - n, ".%06lld", static_cast<long long>(micros));
    }
    return buf;
}

std::optional<DateTime> TimeUtil::ParseDateTime(std::string_view text) {
    if (text.find('/') != std::string_view::npos) return ParsePhoneDateTime(text);
    int y, mo, d, h, mi, s;
    // The length test comes first because the separators are indexed directly.
    if (text.size() < 19 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != ' ' || !Digits(text, 11, 2, h) ||
        text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s)) {
        return std::nullopt;
    }
    int micros = 0;
    if (text.size() > 19) {
        const size_t digits = text.size() - 20;
        if (text[19] != '.' || digits < 1 || digits > 6 || !Digits(text, 20, digits, micros)) {
            return std::nullopt;
        }
        // Scales a short fraction to microseconds: ".5" reads as 5 and becomes 500000.
        for (size_t i = digits; i < 6; ++i) micros *= 10;
    }
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)),
                             day(static_cast<unsigned>(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return DateTime(local_days(ymd) + hours(h) + minutes(mi) + seconds(s) + microseconds(micros));
}

std::string TimeUtil::ShortDate(DateTime t) {
    const year_month_day ymd(floor<days>(t));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    return buf;
}

// Month and day carry no leading zeros: entry names are hashed, so "05/01/2024" would look up a
// different entry from "5/1/2024".
std::string TimeUtil::PhoneShortDate(DateTime t) {
    const year_month_day ymd(floor<days>(t));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u/%u/%04d", unsigned(ymd.month()), unsigned(ymd.day()),
                  int(ymd.year()));
    return buf;
}
