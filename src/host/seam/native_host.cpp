/*
 * Holds the parts of the seam that hosts share: a message queue in each host, filled by Post and
 * emptied by TakeMessages, and one process-wide table of hosts by class name. Each has its own
 * mutex, so posting does not wait for the table.
 */
#include "host/seam/native_host.h"

#include <map>
#include <utility>

std::string_view HostValueKind(size_t index) {
    // In the order of HostValue's alternatives, as the index is the variant's; the assertion
    // checks only the count.
    static constexpr std::string_view kNames[] = {"none", "bool", "int", "long", "float", "text"};
    static_assert(std::size(kNames) == std::variant_size_v<HostValue>);
    return index < std::size(kNames) ? kNames[index] : "unknown";
}

void NativeHost::Post(HostMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::vector<HostMessage> NativeHost::TakeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(queue_, {});
}

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<NativeHost>, std::less<>> hosts;
};

Registry& TheRegistry() {
    // The seam cannot include the engine's marker; it writes it as a comment:
    // ORB_RESET_BY("GameToPlatform: the installed host is taken away");
    static Registry registry;
    return registry;
}

}  // namespace

void NativeHost::Install(std::string_view className, std::shared_ptr<NativeHost> host) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (host) {
        r.hosts.insert_or_assign(std::string(className), std::move(host));
    } else if (auto it = r.hosts.find(className); it != r.hosts.end()) {
        r.hosts.erase(it);
    }
}

std::shared_ptr<NativeHost> NativeHost::GetInstance(std::string_view className) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.hosts.find(className);
    // The shared_ptr is copied under the lock, so a caller keeps its host even if Install removes
    // it afterwards.
    return it == r.hosts.end() ? nullptr : it->second;
}
