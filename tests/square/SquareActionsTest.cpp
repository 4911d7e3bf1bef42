// The shared actions: the relative time text and the homes a scope opens.
#include "square/LifeSquareInterface.h"
#include "square/service/LifeSquareCommonAction.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Clock.h"
#include "testsupport/VirtualClockTest.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QTimeZone kZone("Asia/Shanghai");

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), kZone);
}

double ms(const QDateTime& time)
{
    return double(time.toMSecsSinceEpoch());
}

// Records which screen factory an opener asked; answers none, so nothing is shown.
class RecordingSquare : public LifeSquareInterface {
public:
    UIViewController* CreateTeamSideMenuViewControllerTeamID(quint64 id, const QString& name) override
    {
        calls << u"team %1 %2"_s.arg(id).arg(name);
        return nullptr;
    }
    UIViewController* createSideViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        calls << u"member home %1 %2"_s.arg(id).arg(name);
        return nullptr;
    }
    UIViewController* CreateCommunityHomeViewControllerWithCommunityID(quint64 id, const QString& name, bool invited) override
    {
        calls << u"non-member home %1 %2 %3"_s.arg(id).arg(name).arg(int(invited));
        return nullptr;
    }
    QStringList calls;
};

} // namespace

TEST(SquareTimeTextTest, TimesReadRelativeToNowInTheDevicesCalendar)
{
    const QDateTime now = at(2026, 3, 15, 10, 0);
    struct Case {
        const char* name;
        QDateTime time;
        QDateTime now;
        QString text;
    } const cases[] = {
        {"20 s ahead", now.addSecs(20), now, u"刚刚"_s},
        {"40 s ahead", now.addSecs(40), now, u"2026年3月15日"_s},
        {"30 s ago", now.addSecs(-30), now, u"刚刚"_s},
        {"5 min ago", now.addSecs(-5 * 60), now, u"5分钟前"_s},
        {"3 h ago", now.addSecs(-3 * 3600), now, u"3小时前"_s},
        {"23 h 59 min ago", now.addSecs(-(23 * 3600 + 59 * 60)), now, u"23小时前"_s},
        {"25 h ago, the day before", now.addSecs(-25 * 3600), now, u"昨天 9:00"_s},
        {"yesterday afternoon, 12-hour clock", at(2026, 3, 14, 13, 5), at(2026, 3, 15, 14, 0), u"昨天 1:05"_s},
        {"26 h ago, two days back", at(2026, 3, 13, 23, 0), at(2026, 3, 15, 1, 0), u"前天 11:00"_s},
        {"26 h ago across a month", at(2026, 2, 27, 23, 0), at(2026, 3, 1, 1, 0), u"前天 11:00"_s},
        {"3 days ago", now.addDays(-3), now, u"3月12日"_s},
        {"a month ago", at(2026, 1, 20, 10, 0), now, u"1月20日"_s},
        {"new year", at(2025, 12, 31, 23, 50), at(2026, 1, 1, 0, 10), u"2025年12月31日"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LifeSquareCommonAction::convertToTimeStringFromTimeInterval(ms(c.time), c.now), c.text) << c.name;
}

class SquareTimeTextClockTest : public testsupport::VirtualClockTest {};

TEST_F(SquareTimeTextClockTest, NowComesFromTheSharedClock)
{
    clock->setWallTime(at(2026, 3, 15, 10, 0));
    const QDateTime localNow = platform::Clock::shared().now().toLocalTime();
    for (qint64 secondsAgo : {10, 5 * 60, 3 * 3600, 25 * 3600, 10 * 86400}) {
        const double time = ms(at(2026, 3, 15, 10, 0).addSecs(-secondsAgo));
        EXPECT_EQ(LifeSquareCommonAction::convertToTimeStringFromTimeInterval(time),
                  LifeSquareCommonAction::convertToTimeStringFromTimeInterval(time, localNow))
            << secondsAgo;
    }
    EXPECT_EQ(LifeSquareCommonAction::convertToTimeStringFromTimeInterval(ms(at(2026, 3, 15, 9, 55))), u"5分钟前"_s);
}

TEST(SquareActionsTest, AScopeOpensTheHomeOfItsKindAndRole)
{
    auto square = std::make_shared<RecordingSquare>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kLifeSquareInterface, [square] { return square; });
    struct Case {
        qint64 type;
        quint64 role;
        QString call;
    } const cases[] = {
        {ScopeInfo::TypeTeam, 0, u"team 7 名"_s},
        {ScopeInfo::TypeTeam, 2, u"team 7 名"_s},
        {ScopeInfo::TypeCommunity, 0, u"non-member home 7 名 0"_s},
        {ScopeInfo::TypeCommunity, 2, u"member home 7 名"_s},
        {ScopeInfo::TypeNone, 1, u"member home 7 名"_s},
    };
    for (const Case& c : cases) {
        square->calls.clear();
        auto scope = std::make_shared<ScopeInfo>();
        scope->scopeId = 7;
        scope->name = u"名"_s;
        scope->type = c.type;
        scope->role = c.role;
        // None answered: nothing is shown, and nothing needs a screen to show from.
        LifeSquareCommonAction::JumpToScopeHomeWithScopeInfo(scope, nullptr);
        EXPECT_EQ(square->calls, QStringList{c.call}) << c.type << " " << c.role;
    }
}
