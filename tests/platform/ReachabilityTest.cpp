#include "platform/NotificationCenter.h"
#include "platform/detail/DesktopReachability.h"


#include <gtest/gtest.h>

using platform::NetworkStatus;
using platform::Reachability;
using platform::detail::DesktopReachability;

TEST(Reachability, QtsViewOfTheNetworkMapsToThePlatformsStatus)
{
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    struct Row {
        R reachability;
        M medium;
        NetworkStatus expected;
    };
    const std::vector<Row> rows = {
        {R::Disconnected, M::Unknown, NetworkStatus::NotReachable},
        {R::Disconnected, M::Cellular, NetworkStatus::NotReachable},
        {R::Unknown, M::Unknown, NetworkStatus::ReachableViaWiFi},
        {R::Local, M::Ethernet, NetworkStatus::ReachableViaWiFi},
        {R::Site, M::WiFi, NetworkStatus::ReachableViaWiFi},
        {R::Online, M::WiFi, NetworkStatus::ReachableViaWiFi},
        {R::Online, M::Ethernet, NetworkStatus::ReachableViaWiFi},
        {R::Online, M::Bluetooth, NetworkStatus::ReachableViaWiFi},
        {R::Online, M::Cellular, NetworkStatus::ReachableViaWWAN},
        {R::Online, M::Unknown, NetworkStatus::ReachableViaWiFi},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DesktopReachability::statusFor(row.reachability, row.medium), row.expected)
            << int(row.reachability) << "/" << int(row.medium);
}

TEST(Reachability, WithoutABackendTheNetworkIsReachable)
{
    const auto reachability = std::make_shared<DesktopReachability>(QStringLiteral("no-such-backend"));
    EXPECT_TRUE(reachability->isReachable());
    EXPECT_TRUE(reachability->isReachableViaWiFi());
    EXPECT_FALSE(reachability->isReachableViaWWAN());
}

TEST(Reachability, AChangePostsTheNotificationWithTheMonitorAndItsStatus)
{
    const auto reachability = std::make_shared<DesktopReachability>(QStringLiteral("no-such-backend"));
    std::vector<int> statuses;
    std::shared_ptr<Reachability> monitor;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        Reachability::kReachabilityChangedNotification, [&](const platform::Notification& note) {
            monitor = std::any_cast<std::shared_ptr<Reachability>>(note.object);
            statuses.push_back(note.userInfo.value(Reachability::kStatusKey).toInt());
        });
    reachability->update(NetworkStatus::NotReachable);
    reachability->update(NetworkStatus::NotReachable); // no change, no post
    EXPECT_FALSE(reachability->isReachable());
    reachability->update(NetworkStatus::ReachableViaWWAN);
    EXPECT_EQ(statuses, (std::vector<int>{0, 1}));
    EXPECT_EQ(monitor, reachability);
    EXPECT_TRUE(monitor->isReachableViaWWAN());
}
