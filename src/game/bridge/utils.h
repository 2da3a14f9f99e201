#pragma once
// Small services shared by the screens: analytics events, the generic rewarded video and the
// level stopwatch. Utils is a namespace: the routine host's operations (StartRoutine,
// WaitForSeconds) join it from the UI manager's files.
#include <functional>
#include <string_view>

namespace Utils {

/// Sends one analytics event to the host (the statistics object is always empty).
void Upload103(std::string_view operationCode, std::string_view entrance = {},
               std::string_view tab = {}, std::string_view remark = {});
/// As Upload103, but an empty tab becomes the install-day text ("day 0" ... "day 7", "day 8+").
void UploadWithDate(std::string_view operationCode, std::string_view entrance = {},
                    std::string_view tab = {}, std::string_view remark = {});
/// A rewarded video for any caller: callback(true) when it was watched, then the analytics
/// event cc_ad_vtrigger. A request while one is outstanding takes over the one reply.
void WatchVideo(std::function<void(bool)> callback, std::string_view entrance);
/// Starts the level stopwatch.
void StartLevel();
/// Seconds since StartLevel.
float CompleteLevelTime();

}  // namespace Utils
