#include "foundation/category/StringExt.h"

#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include "testsupport/VirtualClockTest.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

TEST(StringExt, IntegerReadingsFollowTheLeadingDigits)
{
    struct Row {
        QString text;
        std::uint64_t asUnsignedLongLong;
        std::uint32_t asUnsignedInt;
    };
    const Row rows[] = {
        {QStringLiteral("1234"), 1234, 1234},
        {QStringLiteral("  +42abc"), 42, 42},
        {QStringLiteral("-1"), std::numeric_limits<std::uint64_t>::max(), 0xFFFFFFFFu},
        {QStringLiteral("4294967297"), 4294967297ull, 1},
        {QStringLiteral("abc"), 0, 0},
        {QString(), 0, 0},
        {QStringLiteral("99999999999999999999"), 9223372036854775807ull, 0xFFFFFFFFu},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(unsignedLongLongValue(row.text), row.asUnsignedLongLong) << row.text.toStdString();
        EXPECT_EQ(unsignedIntValue(row.text), row.asUnsignedInt) << row.text.toStdString();
    }
}

TEST(StringExt, HashCodeSignExtendsEachByte)
{
    EXPECT_EQ(hashCode(QString()), 0u);
    // "ab": 'a' = 0x61, then 0x62 ^ (0x61 << 8).
    EXPECT_EQ(hashCode(QStringLiteral("ab")), 0x6162u ^ 0u);
    // "中" is E4 B8 AD in UTF-8; every byte is above 127, so the upper bits are set.
    std::uint32_t expected = 0;
    for (const unsigned char byte : {0xE4, 0xB8, 0xAD})
        expected = std::uint32_t(std::int32_t(static_cast<signed char>(byte))) ^ ((expected << 8) | (expected >> 24));
    EXPECT_EQ(hashCode(QStringLiteral("中")), expected);
    std::uint32_t unsignedHash = 0;
    for (const unsigned char byte : {0xE4, 0xB8, 0xAD})
        unsignedHash = std::uint32_t(byte) ^ ((unsignedHash << 8) | (unsignedHash >> 24));
    EXPECT_NE(hashCode(QStringLiteral("中")), unsignedHash);
}

TEST(StringExt, RepeatComponents)
{
    EXPECT_EQ(stringByRepeatCompent(QStringLiteral("?"), QStringLiteral(","), 3), QStringLiteral("?,?,?"));
    EXPECT_EQ(stringByRepeatCompent(QStringLiteral("?"), QStringLiteral(","), 1), QStringLiteral("?"));
    EXPECT_EQ(stringByRepeatCompent(QStringLiteral("?"), QStringLiteral(","), 0), QString());
}

TEST(StringExt, Md5Texts)
{
    EXPECT_EQ(md5String32(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(md5String16(QStringLiteral("abc")), QStringLiteral("3CD24FB0D6963F7D"));
    EXPECT_EQ(md5String16(QStringLiteral("校园")), md5String32(QStringLiteral("校园")).mid(8, 16).toUpper());
    EXPECT_TRUE(md5String32(QString()).isNull());
    EXPECT_TRUE(md5String16(QString()).isNull());
    EXPECT_EQ(getMd5ValueFromData(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(StringExt, HostOfAUrlText)
{
    EXPECT_EQ(hostForURLString(QStringLiteral("https://api.example.edu:8443/x?y=1")), QStringLiteral("api.example.edu"));
    EXPECT_TRUE(hostForURLString(QString()).isNull());
    EXPECT_TRUE(hostForURLString(QStringLiteral("not a url")).isNull());
}

TEST(StringExt, UrlEncodingLeavesOnlyUnreservedCharacters)
{
    EXPECT_EQ(URLEncodedString(QStringLiteral("a-b.c_d")), QStringLiteral("a-b.c_d"));
    EXPECT_EQ(URLEncodedString(QStringLiteral(":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`")),
              QStringLiteral("%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60"));
    EXPECT_EQ(URLEncodedString(QStringLiteral("校")), QStringLiteral("%E6%A0%A1"));
}

TEST(StringExt, GlossTelephone)
{
    EXPECT_EQ(stringByGlossTelephone(QStringLiteral("13812345678")), QStringLiteral("138*****678"));
    EXPECT_EQ(stringByGlossTelephone(QStringLiteral("008613812345678")), QStringLiteral("0086138*****678"));
    EXPECT_TRUE(stringByGlossTelephone(QStringLiteral("1381234567")).isNull());
    EXPECT_TRUE(stringByGlossTelephone(QStringLiteral("1")).isNull());
    const QString empty = stringByGlossTelephone(QStringLiteral(""));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

TEST(StringExt, CharacterCountCountsWhatAReaderSees)
{
    EXPECT_EQ(characterCount(QString()), 0u);
    EXPECT_EQ(characterCount(QStringLiteral("ab中")), 3u);
    EXPECT_EQ(characterCount(QStringLiteral("👍🏽e\u0301")), 2u); // emoji with modifier, e with accent
}

TEST(StringExt, ConvertToArrayGivesUtf16Units)
{
    EXPECT_EQ(convertToArray(QStringLiteral("a中")), (QStringList{QStringLiteral("a"), QStringLiteral("中")}));
    EXPECT_EQ(convertToArray(QStringLiteral("😀")).size(), 2);
    EXPECT_TRUE(convertToArray(QString()).isEmpty());
}

TEST(StringExt, NumberFromTextTakesTheFirstRunOfDigits)
{
    EXPECT_EQ(numberFormNSString(QStringLiteral("第12页共30页")), 12);
    EXPECT_EQ(numberFormNSString(QStringLiteral("-7")), 7);
    EXPECT_EQ(numberFormNSString(QStringLiteral("none")), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(numberFormNSString(QStringLiteral("x99999999999999999999")), std::numeric_limits<std::int64_t>::max());
}

TEST(StringExt, NullableCString)
{
    EXPECT_TRUE(stringWithNullableCString(nullptr).isNull());
    EXPECT_EQ(stringWithNullableCString("校园"), QStringLiteral("校园"));
}

class BlowFishString : public testsupport::VirtualClockTest {};

// Voice sessions of one second must differ: the clock standing still changes nothing.
TEST_F(BlowFishString, DiffersWithinOneSecondAndKeepsItsShape)
{
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString text = blowFishString();
        EXPECT_GE(text.size(), 16);
        EXPECT_LE(text.size(), 62);
        for (const QChar c : text)
            EXPECT_TRUE(c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50);
}
