#include "platform/net/Reachability.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Testing.h"

namespace platform::net {

namespace {

struct Notifier {
    std::weak_ptr<Reachability> reachability;
    NetworkStatus lastStatus;
};

struct Simulation {
    std::mutex mutex;
    std::optional<NetworkStatus> status;
    std::map<std::string, NetworkStatus> hosts;
    std::vector<Notifier> notifiers;
};

Simulation& simulation() {
    static auto* instance = [] {
        auto* made = new Simulation;
        testing::addResetHook("platform.net.Reachability", [] {
            auto& s = simulation();
            std::lock_guard lock(s.mutex);
            s.status.reset();
            s.hosts.clear();
            s.notifiers.clear();
        });
        return made;
    }();
    return *instance;
}

NetworkStatus statusLocked(const Simulation& s, const std::string& hostName) {
    if (!hostName.empty()) {
        if (auto it = s.hosts.find(hostName); it != s.hosts.end()) return it->second;
    }
    return s.status.value_or(NetworkStatus::ReachableViaWiFi);
}

}  // namespace

std::shared_ptr<Reachability> Reachability::forInternet() {
    return std::shared_ptr<Reachability>(new Reachability(std::string()));
}

std::shared_ptr<Reachability> Reachability::withHostName(std::string hostName) {
    return std::shared_ptr<Reachability>(new Reachability(std::move(hostName)));
}

Reachability::~Reachability() = default;

NetworkStatus Reachability::currentReachabilityStatus() const {
    return statusForHost(hostName_);
}

NetworkStatus Reachability::statusForHost(const std::string& hostName) {
    auto& s = simulation();
    std::lock_guard lock(s.mutex);
    return statusLocked(s, hostName);
}

bool Reachability::startNotifier() {
    auto& s = simulation();
    std::lock_guard lock(s.mutex);
    for (const auto& notifier : s.notifiers) {
        if (notifier.reachability.lock().get() == this) return true;
    }
    s.notifiers.push_back(Notifier{weak_from_this(), statusLocked(s, hostName_)});
    return true;
}

void Reachability::stopNotifier() {
    auto& s = simulation();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.notifiers, [this](const Notifier& notifier) {
        auto alive = notifier.reachability.lock();
        return !alive || alive.get() == this;
    });
}

std::optional<NetworkStatus> Reachability::simulatedStatus() {
    auto& s = simulation();
    std::lock_guard lock(s.mutex);
    return s.status;
}

void Reachability::setSimulatedStatus(std::optional<NetworkStatus> status) {
    {
        auto& s = simulation();
        std::lock_guard lock(s.mutex);
        s.status = status;
    }
    notifyChanges();
}

void Reachability::setSimulatedStatus(const std::string& hostName, std::optional<NetworkStatus> status) {
    {
        auto& s = simulation();
        std::lock_guard lock(s.mutex);
        if (status) {
            s.hosts[hostName] = *status;
        } else {
            s.hosts.erase(hostName);
        }
    }
    notifyChanges();
}

void Reachability::notifyChanges() {
    std::vector<std::shared_ptr<Reachability>> changed;
    {
        auto& s = simulation();
        std::lock_guard lock(s.mutex);
        std::erase_if(s.notifiers, [](const Notifier& notifier) { return notifier.reachability.expired(); });
        for (auto& notifier : s.notifiers) {
            auto reachability = notifier.reachability.lock();
            const NetworkStatus now = statusLocked(s, reachability->hostName_);
            if (now != notifier.lastStatus) {
                notifier.lastStatus = now;
                changed.push_back(std::move(reachability));
            }
        }
    }
    for (auto& reachability : changed) {
        DispatchQueue::main()->async([weak = std::weak_ptr<Reachability>(reachability)] {
            if (auto alive = weak.lock()) {
                NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, alive);
            }
        });
    }
}

}  // namespace platform::net
