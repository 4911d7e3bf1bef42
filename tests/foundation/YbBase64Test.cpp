#include "TestText.h"
#include "foundation/common_framework/security/YbBase64.h"

#include <gtest/gtest.h>


TEST(YbBase64, EncodesPaddedWithBothAlphabets)
{
    struct Case {
        QByteArray data;
        const char* standard;
        const char* urlSafe;
    };
    const Case cases[] = {
        {QByteArray(), "", ""},
        {QByteArray("f"), "Zg==", "Zg=="},
        {QByteArray("fo"), "Zm8=", "Zm8="},
        {QByteArray("foo"), "Zm9v", "Zm9v"},
        {QByteArray::fromHex("fbff"), "+/8=", "-_8="},
        {QByteArray::fromHex("fbefbe"), "++++", "----"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ybBase64Encode(c.data), utf8(c.standard));
        EXPECT_EQ(ybBase64Encode(c.data, YbBase64Alphabet::UrlSafe), utf8(c.urlSafe));
        EXPECT_EQ(ybBase64Decode(utf8(c.urlSafe), YbBase64Mode::Strict, YbBase64Alphabet::UrlSafe), c.data);
    }
    EXPECT_EQ(ybBase64Decode(utf8("+/8="), YbBase64Mode::Strict, YbBase64Alphabet::UrlSafe), std::nullopt);
    EXPECT_EQ(ybBase64Decode(utf8("-_8="), YbBase64Mode::Strict), std::nullopt);
}

TEST(YbBase64, StrictAndLenientDecoding)
{
    struct Case {
        const char* input;
        std::optional<QByteArray> strict;
        std::optional<QByteArray> lenient;
    };
    const Case cases[] = {
        {"Zm9vYmFy", QByteArray("foobar"), QByteArray("foobar")},
        {"Zm9v\nYmE=\r\n", QByteArray("fooba"), QByteArray("fooba")}, // white space skipped
        {"Zm9vYmE", std::nullopt, QByteArray("fooba")},                 // no padding
        {"Zm=9v", std::nullopt, QByteArray("foo")},                     // "=" inside the text
        {"Zg==Zg==", std::nullopt, QByteArray::fromHex("660660")},     // lenient reads "ZgZg"
        {"Zm9vY", std::nullopt, std::nullopt},                          // a last group of one character
        {"Zm9v*", std::nullopt, std::nullopt},                          // outside the alphabet
        {"Z===", std::nullopt, std::nullopt},
        {"", QByteArray(), QByteArray()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ybBase64Decode(utf8(c.input), YbBase64Mode::Strict), c.strict) << c.input;
        EXPECT_EQ(ybBase64Decode(utf8(c.input), YbBase64Mode::Lenient), c.lenient) << c.input;
    }
}

TEST(YbBase64, TextAndDataOperations)
{
    EXPECT_EQ(encodeBase64(utf8("中文")), utf8("5Lit5paH"));
    EXPECT_EQ(decodeBase64(utf8("5Lit\n5paH")), std::optional<QString>(utf8("中文")));
    EXPECT_EQ(decodeBase64(utf8("5Lit5pa")), std::nullopt);    // padding required
    EXPECT_EQ(decodeBase64(utf8("/w==")), std::nullopt);       // valid Base64, not UTF-8
    EXPECT_EQ(decodeBytes(utf8("/w==")), QByteArray::fromHex("ff"));
    EXPECT_EQ(decodeBytes(utf8("/w=")), QByteArray());
    const char raw[] = {'\0', '\x01', '\x02'};
    EXPECT_EQ(stringWithEncodeBytes(raw, sizeof raw), utf8("AAEC"));

    EXPECT_EQ(base64Encoding(QByteArray()), QString());
    EXPECT_EQ(base64Encoding(QByteArray(100, 'x')).indexOf(QLatin1Char('\n')), -1); // no line breaks
    EXPECT_EQ(dataWithBase64EncodedString(QString()), QByteArray());
    EXPECT_EQ(dataWithBase64EncodedString(utf8("Zm9v\nYmE")), QByteArray("fooba"));
    EXPECT_EQ(dataWithBase64EncodedString(utf8("Zm9v!")), std::nullopt);
}
