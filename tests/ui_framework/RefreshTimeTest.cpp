// The last-refresh time and its wording relative to now, and the rotating-circle refresh view.
#include "UiFrameworkTest.h"

#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"

#include "uikit/CALayer.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

QDateTime localTime(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, 30));
}

class RefreshTimeTest : public uiframeworktest::UiFrameworkTest {};

TEST_F(RefreshTimeTest, ATimeIsWordedRelativeToNow)
{
    struct Case {
        QDateTime stored;
        QDateTime now;
        QString expected;
    };
    const Case cases[] = {
        {localTime(9, 10, 5), localTime(9, 10, 5), QStringLiteral("刚刚")},
        {localTime(9, 10, 5), localTime(9, 10, 17), QStringLiteral("12分钟前")},
        {localTime(9, 10, 5), localTime(9, 11, 0), QStringLiteral("55分钟前")},
        {localTime(9, 10, 5), localTime(9, 11, 5), QStringLiteral("今天上午 10:05")},
        {localTime(9, 10, 5), localTime(9, 18, 40), QStringLiteral("今天上午 10:05")},
        {localTime(9, 14, 7), localTime(9, 20, 0), QStringLiteral("今天下午 02:07")},
        {localTime(8, 23, 50), localTime(9, 0, 5), QStringLiteral("2026/03/08   下午 11:50")},
        // The clock set back: a stored time later today reads as today's time.
        {localTime(9, 16, 30), localTime(9, 16, 10), QStringLiteral("今天下午 04:30")},
        // Short years are padded to four digits, as the date formatter writes them.
        {QDateTime(QDate(987, 3, 8), QTime(12, 0)), localTime(9, 10, 5), QStringLiteral("0987/03/08   下午 12:00")},
    };
    for (const Case& c : cases) {
        clock->setWallTime(c.now);
        EXPECT_EQ(SNSRefreshTimeManager::descriptionOfUpdateTime(c.stored), c.expected) << c.now.toString().toStdString();
    }
    EXPECT_TRUE(SNSRefreshTimeManager::descriptionOfUpdateTime(QDateTime()).isEmpty());
}

TEST_F(RefreshTimeTest, TheNewsListStoresItsTimeAndTheTimeLineShowsIt)
{
    clock->setWallTime(localTime(9, 10, 5));
    TovanePullToRefreshView* view = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircleAndTime);
    ASSERT_TRUE(view->timeLable());
    EXPECT_EQ(view->timeLable()->text(), QStringLiteral("上次刷新：首次刷新"));
    EXPECT_EQ(view->timeLable()->frame(), QRectF(131, 17, 200, 16));
    EXPECT_EQ(view->circleImageView()->frame(), QRectF(89, 9, 32, 32));

    SNSRefreshTimeManager::storeNewsUpdateTime();
    clock->setWallTime(localTime(9, 10, 17));
    view->zq_refreshControl(nullptr, 10, 0.2);
    EXPECT_EQ(view->timeLable()->text(), QStringLiteral("上次刷新：12分钟前"));
    delete view;
}

TEST_F(RefreshTimeTest, TheCircleTurnsOnlyWhileRefreshing)
{
    TovanePullToRefreshView* view = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle);
    EXPECT_FALSE(view->timeLable());
    EXPECT_EQ(view->circleImageView()->frame(), QRectF(144, 9, 32, 32));
    EXPECT_FALSE(view->circleImageView()->image().isNull());
    CALayer* layer = view->circleImageView()->layer();
    view->zq_refreshControlWillTriggerRefresh(nullptr);
    EXPECT_TRUE(layer->animationForKey(QStringLiteral("animation")));
    view->zq_refreshControlWillFinishRefresh(nullptr);
    EXPECT_FALSE(layer->animationForKey(QStringLiteral("animation")));
    delete view;
}

} // namespace
