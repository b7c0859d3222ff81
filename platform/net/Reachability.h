#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::net {

enum class NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

// Whether the network, or a given host, can be reached. The desktop has no cellular radio and
// no link events of its own: the answer is ReachableViaWiFi unless a simulated status is set
// (tests, the console's "net on|off"). While a simulated NotReachable is in force, sessions fail
// new requests with "The Internet connection appears to be offline."
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    // Posted on the main queue, with the Reachability as object, when a started notifier's
    // status changes.
    static constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

    static std::shared_ptr<Reachability> forInternet();
    static std::shared_ptr<Reachability> withHostName(std::string hostName);
    ~Reachability();

    // Empty for the network in general.
    const std::string& hostName() const { return hostName_; }
    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::NotReachable; }

    // Starts posting change notifications; answers true. stopNotifier() ends them (and so does
    // the Reachability going away).
    bool startNotifier();
    void stopNotifier();

    // The process-wide test control; nullopt goes back to the default. Changing it notifies
    // every started notifier whose status changed. Cleared by testing::resetProcess().
    static void setSimulatedStatus(std::optional<NetworkStatus> status);
    static std::optional<NetworkStatus> simulatedStatus();
    // A status for one host only, over the process-wide one (nullopt removes it).
    static void setSimulatedStatus(const std::string& hostName, std::optional<NetworkStatus> status);

    // The status that applies to `hostName` (empty: the network in general).
    static NetworkStatus statusForHost(const std::string& hostName);

    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

private:
    explicit Reachability(std::string hostName) : hostName_(std::move(hostName)) {}
    static void notifyChanges();

    const std::string hostName_;
};

}  // namespace platform::net
