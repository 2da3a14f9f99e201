/*
 * Helpers for game code that wrap the bridge: analytics uploads, rewarded videos with a plain yes
 * or no callback, and a level timer. WatchVideo stores its entrance and callback here, and
 * OnVideoReply reads them back when the host's reply arrives, runs the callback and then uploads
 * the outcome. StartLevel has to run before CompleteLevelTime for the difference to mean the
 * level's duration.
 */
#include "game/bridge/utils.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/decimal_text.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/text_preview.h"
#include "game/storage/time_mgr.h"

namespace Utils {
namespace {

// The last generic video request: its entrance and its listener.
std::string m_entrance = "none";
std::function<void(bool)> m_callback;
// The real-time clock's reading at the last StartLevel; while it is 0, CompleteLevelTime returns
// the time since startup.
float startLevelTime = 0;

// No video asked for, the level clock at the start.
ORB_REGISTER_RESET(ResetStage::State, "Utils", [] {
    m_entrance = "none";
    m_callback = nullptr;
    startLevelTime = 0;
});

void OnVideoReply(const std::string& payload) {
    auto n = ParseDecimalInt(payload);
    if (!n) {
        eng::Log::Error("rewarded video reply \"" + PreviewText(payload, 80) +
                        "\" is not a number; counted as not watched");
    }
    // Only a number above 0 counts as watched: "1" gives true, while "0", "-1" and unreadable text
    // give false.
    const bool watched = n.value_or(0) > 0;
    // Copies: the callback may start the next request, which replaces both.
    const std::string entrance = m_entrance;
    if (auto callback = m_callback) callback(watched);
    // Sent after the callback, with the entrance copied beforehand, so the event names the video
    // just answered. The empty tab makes UploadWithDate fill in the day after install.
    UploadWithDate(AnalyticsEvent::kAdVideoTrigger, entrance, {}, watched ? "1" : "2");
}

}  // namespace

// The statistics object is left empty in uploads made through here.
void Upload103(std::string_view operationCode, std::string_view entrance, std::string_view tab,
               std::string_view remark) {
    GameToPlatform::Upload103(std::string(operationCode), {}, std::string(entrance),
                              std::string(tab), std::string(remark));
}

void UploadWithDate(std::string_view operationCode, std::string_view entrance, std::string_view tab,
                    std::string_view remark) {
    // An explicit tab wins; only an empty one is replaced by the day count.
    if (tab.empty()) {
        Upload103(operationCode, entrance, TimeMgr::Instance().GetDayAfterInstall(), remark);
    } else {
        Upload103(operationCode, entrance, tab, remark);
    }
}

void WatchVideo(std::function<void(bool)> callback, std::string_view entrance) {
    m_entrance = std::string(entrance);
    m_callback = std::move(callback);
    GameToPlatform::WatchVideo(OnVideoReply);
}

void StartLevel() {
    startLevelTime = static_cast<float>(eng::Time::realtimeSinceStartup());
}

float CompleteLevelTime() {
    return static_cast<float>(eng::Time::realtimeSinceStartup()) - startLevelTime;
}

}  // namespace Utils
