#pragma once
// The game's clock: set once per run from the server time (or the device clock in debug
// builds) and then advanced by the time since start, so changing the device clock does not
// move the game's day. Also counts calendar days since install. Main thread only.
#include <functional>
#include <string>

#include "game/storage/time_util.h"

class TimeMgr {
  public:
    /// The single clock, created on first use.
    static TimeMgr& Instance();

    /// True: SyncTime follows the server time; false: the device clock. Set by the host's
    /// debug switch (true in release, false in debug).
    bool isUseNetTime = false;

    /// Sets the clock from dt (the server time as local time) when isUseNetTime, else from the
    /// device's local time now. A server sync also records the install time once.
    void SyncTime(DateTime dt);
    /// The time of the last sync plus the time since it.
    DateTime NowTime() const;
    /// The time of the last sync.
    DateTime LoginTime() const { return m_NetTime; }
    /// Whole calendar days from the install date to today, both local (0 on the install day).
    int DayAfterInstall() const;
    /// "day " and DayAfterInstall() below 8, else "day 8+".
    std::string GetDayAfterInstall() const;

    /// Where the device's local time comes from.
    using DeviceClock = std::function<DateTime()>;
    /// Replaces the device clock (tests); an empty function restores the system clock.
    static void SetDeviceClock(DeviceClock clock);
    /// The device's local time now.
    static DateTime DeviceNow();

  private:
    DateTime m_NetTime = TimeUtil::MinValue();
    double m_LastSyncTime = 0;  // seconds since start at the last sync
};
