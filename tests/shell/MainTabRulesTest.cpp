#include "shell/MainTabRules.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/TempSandbox.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

TEST(MainTabRules, EachAccountStartsOnTheNewsTabOnceThenOnTheSquare)
{
    testsupport::TempSandbox sandbox;
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    struct Case {
        std::uint64_t uid;
        std::uint32_t unit;
        MainTabRules::TabIndex expected;
        const char* why;
    };
    const Case cases[] = {
        {100001, 1001, MainTabRules::News, "first visit of the account"},
        {100001, 1001, MainTabRules::Square, "the same account again"},
        {100001, 1001, MainTabRules::Square, "and every later time"},
        {100002, 1001, MainTabRules::News, "another user of the unit"},
        {100001, 1002, MainTabRules::News, "the same user id in another unit"},
        {100001, 1002, MainTabRules::Square, "that account again"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(MainTabRules::firstSelectedTab(row.uid, row.unit, defaults), row.expected) << row.why;
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("IS_NOT_FIRST_ENTER_(100001|1001)")));
}

TEST(MainTabRules, TheCurrentUsersAccountIsReadFromTheCurrentUser)
{
    testsupport::TempSandbox sandbox;
    CurUserInfo::instance().setQwUid(200001);
    CurUserInfo::instance().setDwUnitId(1001);
    EXPECT_EQ(MainTabRules::firstSelectedTabForCurrentUser(), MainTabRules::News);
    EXPECT_EQ(MainTabRules::firstSelectedTabForCurrentUser(), MainTabRules::Square);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(MainTabRules::firstEnterKey(200001, 1001)));
}

TEST(MainTabRules, TabChangesAreNamedByTheNewIndex)
{
    struct Case {
        std::uint64_t recorded;
        std::uint64_t selected;
        std::optional<QString> event;
    };
    const Case cases[] = {
        {0, 0, std::nullopt},
        {0, 1, QStringLiteral("整体-我")},
        {0, 2, QStringLiteral("整体-朋友圈")},
        {0, 3, QStringLiteral("整体-照片墙")}, // a returning account's first tap on the chat tab
        {0, 4, QStringLiteral("整体-更多")},
        {2, 0, QStringLiteral("整体-聊天")},
        {3, 3, std::nullopt},
        {0, 5, std::nullopt},
    };
    for (const Case& row : cases)
        EXPECT_EQ(MainTabRules::tabChangeEvent(row.recorded, row.selected), row.event)
            << row.recorded << " -> " << row.selected;
}

} // namespace
