// How the gift box says when a gift was given, in Asia/Shanghai: seconds, minutes and hours ago,
// yesterday and the days ago with the part of the day, a time after the reference as its date,
// and the midnight cases counted between local midnights.
#include "backpack/gift/GiftBoxTime.h"

#include "platform/Bundle.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

class GiftBoxTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }

    static std::int64_t at(int month, int day, int hour, int minute)
    {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone(QByteArrayLiteral("Asia/Shanghai")))
            .toSecsSinceEpoch();
    }
};

TEST_F(GiftBoxTimeTest, TheTimeTable)
{
    const std::int64_t noon = at(12, 19, 12, 0);
    const struct {
        const char* name;
        std::int64_t sent;
        std::int64_t reference;
        QString text;
    } cases[] = {
        {"at once", noon, noon, u"1秒前"_s},
        {"59 s", noon - 59, noon, u"59秒前"_s},
        {"60 s", noon - 60, noon, u"1分钟前"_s},
        {"3599 s", noon - 3599, noon, u"59分钟前"_s},
        {"3600 s on the same day", noon - 3600, noon, u"1小时前"_s},
        {"the same day's morning", at(12, 19, 0, 10), noon, u"11小时前"_s},
        {"yesterday evening", at(12, 18, 20, 0), noon, u"昨天晚上"_s},
        {"3 days ago in the forenoon", at(12, 16, 9, 0), noon, u"3天前上午"_s},
        {"6 days ago", at(12, 13, 15, 0), noon, u"6天前下午"_s},
        {"10 days ago reads as 7", at(12, 9, 15, 0), noon, u"7天前下午"_s},
        {"after the reference", noon + 3600, noon, u"12-19下午"_s},
        {"23:30 seen at 00:20", at(12, 18, 23, 30), at(12, 19, 0, 20), u"50分钟前"_s},
        {"23:30 seen at 02:00", at(12, 18, 23, 30), at(12, 19, 2, 0), u"昨天午夜"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backpack_gift::decodeSendGiftDate(c.sent, c.reference), c.text) << c.name;
}

TEST_F(GiftBoxTimeTest, ThePartsOfTheDay)
{
    const QString periods[24] = {u"午夜"_s, u"凌晨"_s, u"凌晨"_s, u"拂晓"_s, u"拂晓"_s, u"清晨"_s, u"早上"_s, u"早上"_s,
                                 u"上午"_s, u"上午"_s, u"上午"_s, u"中午"_s, u"中午"_s, u"下午"_s, u"下午"_s, u"下午"_s,
                                 u"下午"_s, u"傍晚"_s, u"晚上"_s, u"晚上"_s, u"晚上"_s, u"晚上"_s, u"晚上"_s, u"午夜"_s};
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(backpack_gift::periodOfDay(hour), periods[hour]) << hour;
}

} // namespace
