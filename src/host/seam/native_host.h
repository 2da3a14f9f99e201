#pragma once
// The one seam between the game and the platform it runs on. The game calls named methods with
// plain arguments and gets a plain result; the host talks back by posting text messages, which
// the game's main loop takes once per frame. An implementation may post from any thread.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/seam/host_value.h"

/// A message from the host to the game's receiver: the operation to run and its one text.
struct HostMessage {
    std::string method;  // "Response", "ResponseAsync", "GameLog", "ShowPrivateDialog"
    std::string text;
};

class NativeHost {
  public:
    NativeHost() = default;
    NativeHost(const NativeHost&) = delete;
    NativeHost& operator=(const NativeHost&) = delete;
    virtual ~NativeHost() = default;

    /// Runs a host method. An unknown method answers HostResult::NotFound; a host never throws.
    virtual HostResult Call(std::string_view method, const HostArgs& args) = 0;

    /// Queues a message for the game (thread-safe).
    void Post(HostMessage message);
    /// A reply to an earlier request: "<notice>:<payload>" through "Response".
    void PostResponse(std::string text) { Post({"Response", std::move(text)}); }
    /// Everything posted so far, oldest first; the queue is empty afterwards (thread-safe).
    std::vector<HostMessage> TakeMessages();

    // --- the registry: a host is found by its class name, as the platform names it ----------
    /// Makes host the instance answered for className (nullptr removes it).
    static void Install(std::string_view className, std::shared_ptr<NativeHost> host);
    /// The host installed under className, or nullptr.
    static std::shared_ptr<NativeHost> GetInstance(std::string_view className);

  private:
    std::mutex mutex_;
    std::vector<HostMessage> queue_;
};
