// The sign-in history file: a round trip, two objects on one file (also from two threads), a
// damaged file read as empty and then saved whole, and today's answer from this month's index.
#include "experience/HqCalendarLogic.h"
#include "experience/HqSiginInHistoryCache.h"

#include "foundation/category/StringExt.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"

#include <QFile>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

class HqSiginInHistoryCacheTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        clock->setWallTime(QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
    }

    static QStringList indexWith(std::initializer_list<int> signedDays)
    {
        QStringList index = HqCalendarLogic::emptySignInIndex();
        for (const int day : signedDays)
            index[day] = u"1"_s;
        return index;
    }

    testsupport::TempSandbox sandbox;
};

} // namespace

TEST_F(HqSiginInHistoryCacheTest, MonthsRoundTripInTheUsersOwnFile)
{
    HqSiginInHistoryCache cache(100001);
    EXPECT_EQ(cache.cachePath(), HqSiginInHistoryCache::cachesDirectory() + u"/HqSignInHistoryPermanentStore/"_s
                                     + md5String32(u"100001"_s));
    EXPECT_TRUE(QFile::exists(cache.cachePath())) << "an empty history is written at once";
    EXPECT_FALSE(cache.getCacheForKey(u"2026-03"_s));
    ASSERT_TRUE(cache.saveCache(indexWith({1, 31}), u"2026-03"_s));
    ASSERT_TRUE(cache.saveCache(indexWith({2}), u"2026-02"_s));
    EXPECT_EQ(cache.getCacheForKey(u"2026-03"_s), indexWith({1, 31}));
    EXPECT_EQ(HqSiginInHistoryCache(100001).getCacheForKey(u"2026-02"_s), indexWith({2}));
    EXPECT_FALSE(HqSiginInHistoryCache(100002).getCacheForKey(u"2026-02"_s)) << "another user's file";
}

TEST_F(HqSiginInHistoryCacheTest, ObjectsOnOneFileNeverLoseEachOthersMonths)
{
    HqSiginInHistoryCache first(7);
    HqSiginInHistoryCache second(7);
    std::thread writer([&] {
        for (int month = 1; month <= 12; ++month)
            EXPECT_TRUE(first.saveCache(indexWith({month}), QStringLiteral("2024-%1").arg(month, 2, 10, QLatin1Char('0'))));
    });
    for (int month = 1; month <= 12; ++month)
        EXPECT_TRUE(second.saveCache(indexWith({month}), QStringLiteral("2025-%1").arg(month, 2, 10, QLatin1Char('0'))));
    writer.join();
    for (int month = 1; month <= 12; ++month) {
        const QString key = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(second.getCacheForKey(u"2024-"_s + key), indexWith({month})) << month;
        EXPECT_EQ(first.getCacheForKey(u"2025-"_s + key), indexWith({month})) << month;
    }
}

TEST_F(HqSiginInHistoryCacheTest, ADamagedFileReadsEmptyAndTheNextSaveWritesAGoodOne)
{
    HqSiginInHistoryCache cache(9);
    ASSERT_TRUE(cache.saveCache(indexWith({3}), u"2026-01"_s));
    QFile file(cache.cachePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?xml version=\"1.0\"?><plist><dict><key>2026-01");
    file.close();
    EXPECT_FALSE(cache.getCacheForKey(u"2026-01"_s));
    ASSERT_TRUE(cache.saveCache(indexWith({4}), u"2026-02"_s));
    EXPECT_EQ(HqSiginInHistoryCache(9).getCacheForKey(u"2026-02"_s), indexWith({4}));
    EXPECT_FALSE(cache.getCacheForKey(u"2026-01"_s)) << "what the damage took stays lost";
}

TEST_F(HqSiginInHistoryCacheTest, TodayIsSignedWhenThisMonthSaysSo)
{
    HqSiginInHistoryCache cache(11);
    EXPECT_FALSE(cache.isSiginInToday()) << "no entry for this month";
    ASSERT_TRUE(cache.saveCache(indexWith({14, 16}), u"2026-03"_s));
    EXPECT_FALSE(cache.isSiginInToday());
    ASSERT_TRUE(cache.saveCache(indexWith({15}), u"2026-03"_s));
    EXPECT_TRUE(cache.isSiginInToday());
    ASSERT_TRUE(cache.saveCache(indexWith({15}), u"2026-02"_s));
    ASSERT_TRUE(cache.saveCache(indexWith({}), u"2026-03"_s));
    EXPECT_FALSE(cache.isSiginInToday()) << "only this month counts";
}
