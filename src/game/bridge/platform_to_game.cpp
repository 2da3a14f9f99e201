/*
 * Receives the host's messages and routes them by operation name: Receive picks the method, and
 * Response splits a reply into notice number and payload and runs the listener stored under that
 * number. AddListener must have filled the map before the reply comes, and an entry serves one
 * reply only. ResponseAsync takes the same path through a coroutine at the end of the frame. A
 * single instance survives scene loads and applies its scene's debug setting through the same
 * GameLog the host calls.
 */
#include "game/bridge/platform_to_game.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/bridge/decimal_text.h"
#include "game/bridge/fps_display.h"
#include "game/bridge/log_console.h"
#include "game/bridge/text_preview.h"
#include "game/storage/time_mgr.h"
#include "host/seam/native_host.h"

ORB_REGISTER_COMPONENT(PlatformToGame);

void PlatformToGame::Awake() {
    // A second receiver, for instance from loading its scene again, removes its own object and
    // returns before touching the debug state, so the first one keeps its waiting listeners.
    if (instance_ && instance_ != this) {
        eng::Destroy(gameObject());
        return;
    }
    instance_ = this;
    eng::World::Get().DontDestroyOnLoad(gameObject());
    GameLog(debugPackage ? "1" : "0");
}

void PlatformToGame::OnDestroy() {
    // The comparison matters for a duplicate turned away in Awake: its destruction must not clear
    // the pointer to the surviving receiver.
    if (instance_ == this) instance_ = nullptr;
}

void PlatformToGame::Response(const std::string& msg) {
    eng::Log::Info("设备回调：" + PreviewText(msg));
    if (msg.size() > kMaxMessageBytes) {
        eng::Log::Error("host reply of " + std::to_string(msg.size()) +
                        " bytes is too long; dropped");
        return;
    }
    // The first colon separates the parts, so the payload may hold more of them: "3:a:b" gives key
    // 3 and payload "a:b", and "3:" gives an empty payload.
    const size_t colon = msg.find(':');
    if (colon == std::string::npos) {
        eng::Log::Error("host reply without \":\" dropped: " + PreviewText(msg));
        return;
    }
    const auto key = ParseDecimalInt(std::string_view(msg).substr(0, colon));
    if (!key) {
        eng::Log::Error("host reply whose number is not a decimal integer dropped: " +
                        PreviewText(msg));
        return;
    }
    auto it = callback.find(*key);
    // A reply nobody waits for is normal and ends here without an error, such as a second reply to
    // a one-shot listener.
    if (it == callback.end()) return;
    // Removed before it runs, so that it may register again from inside its own call.
    Listener listener = std::move(it->second);
    callback.erase(it);
    if (!listener) return;
    // An exception derived from std::exception ends here as a log line, so one failing listener
    // does not stop the messages queued after it. The listener is already out of the map and is
    // not retried.
    try {
        listener(msg.substr(colon + 1));
    } catch (const std::exception& e) {
        eng::Log::Error("listener of host reply " + std::to_string(*key) + " failed: " + e.what());
    }
}

// The text is taken by value so that the coroutine owns it; the caller's string may be gone by the
// time the frame ends.
eng::Routine PlatformToGame::RespondAtEndOfFrame(std::string msg) {
    co_await eng::WaitForEndOfFrame{};
    Response(msg);
}

void PlatformToGame::ResponseAsync(const std::string& msg) {
    StartCoroutine(RespondAtEndOfFrame(msg));
}

// Text that is not a whole number changes nothing: "1.5" is ignored, while "+1" switches debug on
// and "0" or "-2" switches it off.
void PlatformToGame::GameLog(const std::string& value) {
    const auto a = ParseDecimalInt(value);
    if (!a) {
        eng::Log::Error("GameLog: \"" + PreviewText(value) +
                        "\" is not a decimal integer; ignored");
        return;
    }
    const bool debug = *a > 0;
    eng::Log::SetEnabled(debug);
    if (debug) {
        // Checking first keeps a repeated debug message from adding a second display or console to
        // the object.
        if (!GetComponent<FpsDisplay>()) gameObject()->AddComponent<FpsDisplay>();
        if (!GetComponent<LogConsole>()) gameObject()->AddComponent<LogConsole>();
    }
    // Release builds follow the server's time, debug builds the device's.
    TimeMgr::Instance().isUseNetTime = !debug;
}

void PlatformToGame::ShowPrivateDialog(const std::string&) {}

void PlatformToGame::Receive(const HostMessage& message) {
    if (message.method == "Response") {
        Response(message.text);
    } else if (message.method == "ResponseAsync") {
        ResponseAsync(message.text);
    } else if (message.method == "GameLog") {
        GameLog(message.text);
    } else if (message.method == "ShowPrivateDialog") {
        ShowPrivateDialog(message.text);
    } else {
        eng::Log::Error("host message to an unknown operation \"" + PreviewText(message.method) +
                        "\" dropped");
    }
}

bool PlatformToGame::AddListener(ENotice notice, Listener cb) {
    // try_emplace never overwrites: if the notice is taken, the waiting listener stays and second
    // is false.
    return callback.try_emplace(static_cast<int32_t>(notice), std::move(cb)).second;
}

void PlatformToGame::RemoveListener(ENotice notice) {
    // Erasing a notice with no entry does nothing, so this may be called without checking
    // IsWaiting.
    callback.erase(static_cast<int32_t>(notice));
}

bool PlatformToGame::IsWaiting(ENotice notice) const {
    return callback.contains(static_cast<int32_t>(notice));
}
