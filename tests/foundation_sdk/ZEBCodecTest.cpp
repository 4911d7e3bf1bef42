#include "foundation_sdk/category/ZEBCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(ZEBCodecTest, WrapsLinesOfTheWidthRoundedDownToFour)
{
    const QByteArray fifteen(15, '\0'); // encodes to 20 characters
    struct Case {
        uint width;
        QString expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("AAAAAAAAAAAAAAAAAAAA")},
        {10, QStringLiteral("AAAAAAAA\r\nAAAAAAAA\r\nAAAA")},
        {8, QStringLiteral("AAAAAAAA\r\nAAAAAAAA\r\nAAAA")},
        {20, QStringLiteral("AAAAAAAAAAAAAAAAAAAA")},
        {3, QStringLiteral("AAAAAAAAAAAAAAAAAAAA")}, // below one group of four: not wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(zeb_base64EncodedStringWithWrapWidth(fifteen, c.width), c.expected);
    }
    const QString wrapped76 = zeb_base64EncodedStringWithWrapWidth(QByteArray(100, 'x'), 76);
    EXPECT_EQ(wrapped76.split(QStringLiteral("\r\n")).constFirst().size(), 76);
    EXPECT_EQ(wrapped76.size(), 136 + 2);
    EXPECT_TRUE(zeb_base64EncodedString(QByteArray()).isNull());
}

TEST(ZEBCodecTest, DecodingSkipsCharactersOutsideTheAlphabet)
{
    EXPECT_EQ(zeb_dataWithBase64EncodedString(QStringLiteral("aGVs\r\nbG8=")), QByteArray("hello"));
    EXPECT_EQ(zeb_dataWithBase64EncodedString(QStringLiteral("aGVs bG8*")), QByteArray("hello"));
    EXPECT_TRUE(zeb_dataWithBase64EncodedString(QStringLiteral("")).isNull());
    EXPECT_TRUE(zeb_dataWithBase64EncodedString(QStringLiteral("!!!!")).isNull());
    EXPECT_EQ(zeb_base64DecodedData(QStringLiteral("5Lit")), QByteArray("\xe4\xb8\xad"));
}

TEST(ZEBCodecTest, TextTravelsAsUTF8)
{
    EXPECT_EQ(zeb_base64EncodedString(QStringLiteral("中")), QStringLiteral("5Lit"));
    EXPECT_EQ(zeb_base64EncodedStringWithWrapWidth(QStringLiteral("中文中文"), 4), QStringLiteral("5Lit\r\n5paH\r\n5Lit\r\n5paH"));
    EXPECT_EQ(zeb_stringWithBase64EncodedString(QStringLiteral("5Lit")), QStringLiteral("中"));
    EXPECT_EQ(zeb_base64DecodedString(QStringLiteral("5Lit5paH")), QStringLiteral("中文"));
    EXPECT_TRUE(zeb_stringWithBase64EncodedString(QStringLiteral("/w==")).isNull()); // 0xFF is no UTF-8
    EXPECT_TRUE(zeb_stringWithBase64EncodedString(QStringLiteral("")).isNull());
}

} // namespace
