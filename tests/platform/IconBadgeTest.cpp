#include "platform/DispatchQueue.h"
#include "platform/IconBadge.h"

#include "testsupport/Wait.h"

#include <QWidget>

#include <gtest/gtest.h>

using platform::IconBadge;

TEST(IconBadge, IsAnObservableNumber)
{
    IconBadge badge;
    EXPECT_EQ(badge.badgeNumber(), 0);
    std::vector<int> seen;
    auto token = badge.number().observe([&](int now, int) { seen.push_back(now); });
    badge.setBadgeNumber(3);
    badge.setBadgeNumber(0);
    EXPECT_EQ(seen, (std::vector<int>{3, 0}));
}

TEST(IconBadge, TheDesktopShowsItInTheWindowTitle)
{
    IconBadge badge;
    badge.setBadgeNumber(2);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tovane"));
    auto token = platform::showBadgeInWindowTitle(badge, &window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tovane (2)"));
    struct Row {
        int number;
        QString title;
    };
    for (const Row& row : {Row{99, QStringLiteral("Tovane (99)")}, Row{0, QStringLiteral("Tovane")}, Row{-3, QStringLiteral("Tovane")},
                           Row{1, QStringLiteral("Tovane (1)")}}) {
        badge.setBadgeNumber(row.number);
        EXPECT_EQ(window.windowTitle(), row.title);
    }
    // From another thread the title follows through the main queue.
    platform::DispatchQueue::global()->async([&badge] { badge.setBadgeNumber(7); });
    EXPECT_TRUE(testsupport::waitUntil([&] { return window.windowTitle() == QStringLiteral("Tovane (7)"); }));
}

TEST(IconBadge, AWindowThatGoesFirstIsLeftAlone)
{
    IconBadge badge;
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Tovane"));
    auto token = platform::showBadgeInWindowTitle(badge, window.get());
    window.reset();
    badge.setBadgeNumber(5);
    platform::DispatchQueue::global()->async([&badge] { badge.setBadgeNumber(6); });
    // The change from the other thread still arrives, and the title hop to the gone window
    // (queued on the main queue) runs without touching it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return badge.badgeNumber() == 6; }));
    testsupport::spinFor(std::chrono::milliseconds(50));
}
