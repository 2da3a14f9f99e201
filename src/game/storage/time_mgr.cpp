/*
 * Keeps the game's time as the moment of the last sync plus the engine time elapsed since then.
 * SyncTime sets both parts and must run first, because until then NowTime counts up from year 1.
 * The install stamp passes through PlayerPrefsMgr as Unix seconds and returns as local time to be
 * compared by calendar day.
 */
#include "game/storage/time_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "game/storage/player_prefs_mgr.h"

namespace {

TimeMgr::DeviceClock& DeviceClockRef() {
    static TimeMgr::DeviceClock clock;
    return clock;
}

ORB_REGISTER_RESET(ResetStage::State, "TimeMgr", [] {
    DeviceClockRef() = {};
    TimeMgr::Instance() = TimeMgr();
});

}  // namespace

TimeMgr& TimeMgr::Instance() {
    static TimeMgr instance;
    return instance;
}

void TimeMgr::SyncTime(DateTime dt) {
    if (isUseNetTime) {
        PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
        // 0 stands for not recorded, so later syncs keep the first stamp.
        if (prefs.InstallTime() == 0) {
            prefs.SetInstallTime(static_cast<int64_t>(std::floor(TimeUtil::ToUnixSeconds(dt))));
        }
        m_NetTime = dt;
    } else {
        m_NetTime = DeviceNow();
    }
    m_LastSyncTime = eng::Time::realtimeSinceStartup();
}

DateTime TimeMgr::NowTime() const {
    const std::chrono::duration<double> since(eng::Time::realtimeSinceStartup() - m_LastSyncTime);
    return m_NetTime + std::chrono::duration_cast<std::chrono::microseconds>(since);
}

int TimeMgr::DayAfterInstall() const {
    using std::chrono::days;
    using std::chrono::floor;
    // Both moments are cut to local midnight before subtracting: an install at 23:50 and a start
    // at 00:10 the next night are one day apart, not zero.
    const auto today = floor<days>(NowTime());
    const auto installed =
        floor<days>(TimeUtil::GetTimeByStamp(PlayerPrefsMgr::Instance().InstallTime()));
    // An install stamped after today (a clock set back, a rounded old save) is the install day.
    return std::max(0, static_cast<int>((today - installed).count()));
}

std::string TimeMgr::GetDayAfterInstall() const {
    const int day = DayAfterInstall();
    return day < 8 ? "day " + std::to_string(day) : "day 8+";
}

void TimeMgr::SetDeviceClock(DeviceClock clock) {
    DeviceClockRef() = std::move(clock);
}

DateTime TimeMgr::DeviceNow() {
    const auto& clock = DeviceClockRef();
    return clock ? clock() : TimeUtil::FromSystem(eng::Application::Now());
}
