#include <gtest/gtest.h>

#include "platform/NotificationCenter.h"
#include "platform/Testing.h"
#include "platform/net/Reachability.h"
#include "tests/support/TestCase.h"

namespace reachability_test {

using platform::net::NetworkStatus;
using platform::net::Reachability;
using platform::testing::pumpUntil;

class NetReachabilityTest : public platform::testing::TestCase {};

TEST_F(NetReachabilityTest, SimulatedStatusDrivesAnswersAndNotifications) {
    auto internet = Reachability::forInternet();
    auto host = Reachability::withHostName("backoffice.example.com");
    EXPECT_EQ(internet->currentReachabilityStatus(), NetworkStatus::ReachableViaWiFi);
    EXPECT_TRUE(host->isReachable());

    std::vector<std::pair<const void*, NetworkStatus>> heard;
    platform::NotificationCenter::defaultCenter().addObserver(
        Reachability::kReachabilityChangedNotification, [&](const platform::Notification& n) {
            auto* sender = static_cast<Reachability*>(n.object.get());
            heard.emplace_back(sender, sender->currentReachabilityStatus());
        });
    ASSERT_TRUE(internet->startNotifier());
    ASSERT_TRUE(host->startNotifier());

    Reachability::setSimulatedStatus(NetworkStatus::NotReachable);
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }, 2, "both notifiers"));
    EXPECT_FALSE(internet->isReachable());
    EXPECT_FALSE(host->isReachable());

    // Setting the same status again changes nothing, so nobody hears about it.
    Reachability::setSimulatedStatus(NetworkStatus::NotReachable);
    // A host of its own moves only that host.
    Reachability::setSimulatedStatus("backoffice.example.com", NetworkStatus::ReachableViaWWAN);
    platform::testing::pump();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2], std::make_pair(static_cast<const void*>(host.get()), NetworkStatus::ReachableViaWWAN));
    EXPECT_EQ(internet->currentReachabilityStatus(), NetworkStatus::NotReachable);

    host->stopNotifier();
    Reachability::setSimulatedStatus(std::nullopt);
    Reachability::setSimulatedStatus("backoffice.example.com", std::nullopt);
    platform::testing::pump();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3].first, internet.get());
    EXPECT_EQ(heard[3].second, NetworkStatus::ReachableViaWiFi);
}

TEST_F(NetReachabilityTest, ProcessResetRestoresTheDefault) {
    Reachability::setSimulatedStatus(NetworkStatus::NotReachable);
    Reachability::setSimulatedStatus("h", NetworkStatus::NotReachable);
    platform::testing::resetProcess();
    EXPECT_EQ(Reachability::simulatedStatus(), std::nullopt);
    EXPECT_EQ(Reachability::withHostName("h")->currentReachabilityStatus(), NetworkStatus::ReachableViaWiFi);
}

}  // namespace reachability_test
