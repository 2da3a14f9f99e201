#pragma once
// The receiver of the native host's messages. Replies to earlier requests ("<notice>:<payload>")
// go to the one-shot listener waiting under that notice; the debug switch turns logging, the
// frame-rate display and the log console on or off and picks the clock's time source.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "game/core/e_notice.h"

struct HostMessage;

class PlatformToGame : public eng::Component {
    ORB_COMPONENT(PlatformToGame)
  public:
    using Listener = std::function<void(const std::string& payload)>;

    /// The one live receiver, or nullptr before the scene that holds it has loaded.
    static PlatformToGame* Instance() { return instance_; }

    /// Set in the scene: whether this build starts in debug mode.
    bool debugPackage = false;

    /// Replies longer than this are dropped (logged) without reaching a listener.
    static constexpr size_t kMaxMessageBytes = 64 * 1024;

    void Fields(eng::FieldVisitor& v) override { v.Field("debugPackage", debugPackage); }
    void Awake() override;
    void OnDestroy() override;

    // Operations the host calls by message.
    /// Hands the payload of "<notice>:<payload>" to the listener of that notice, at once.
    void Response(const std::string& msg);
    /// The same, at the end of the current frame.
    void ResponseAsync(const std::string& msg);
    /// Debug switch: a decimal integer, above 0 is on.
    void GameLog(const std::string& value);
    void ShowPrivateDialog(const std::string& value);

    /// Runs a host message by its operation name; an unknown name is logged and dropped.
    void Receive(const HostMessage& message);

    /// Registers the one-shot listener of a notice; false (cb dropped) when one already waits.
    bool AddListener(ENotice notice, Listener cb);
    /// Drops the listener of a notice (its request never reached the host).
    void RemoveListener(ENotice notice);
    /// Whether a listener waits under the notice.
    bool IsWaiting(ENotice notice) const;

  private:
    eng::Routine RespondAtEndOfFrame(std::string msg);

    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline PlatformToGame* instance_ = nullptr;
    std::map<int32_t, Listener> callback;
};
