#include "foundation/category/DataDigestExt.h"
#include "foundation/category/JsonExt.h"

#include "LogLines.h"

#include <gtest/gtest.h>

TEST(DataDigestExt, PublishedVectorsOfAbc)
{
    const QByteArray abc = QByteArrayLiteral("abc");
    EXPECT_EQ(md2String(abc), QStringLiteral("da853b0d3f88d99b30283a69e6ded6bb"));
    EXPECT_EQ(md2String(QByteArray()), QStringLiteral("8350e5a3e24c153df2275c9f80692773"));
    EXPECT_EQ(md2String(QByteArrayLiteral("message digest")), QStringLiteral("ab4f496bfb2a530b219ff33031fe06b0"));
    EXPECT_EQ(md4String(abc), QStringLiteral("a448017aaf21d8525fc10ae87aa6729d"));
    EXPECT_EQ(md5String(abc), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(sha1String(abc), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(sha224String(abc), QStringLiteral("23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"));
    EXPECT_EQ(sha256String(abc), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(sha384String(abc).size(), 96);
    EXPECT_EQ(sha512String(abc).left(16), QStringLiteral("ddaf35a193617aba"));
    EXPECT_EQ(sha512String(abc).size(), 128);
}

TEST(DataDigestExt, HexTexts)
{
    const unsigned char bytes[] = {0x00, 0x0f, 0xab, 0xff};
    EXPECT_EQ(stringFromDigest(bytes, 4), QStringLiteral("000fabff"));
    EXPECT_EQ(hexadedimalString(QByteArray("\x01\xfe", 2)), QStringLiteral("01fe"));
    EXPECT_EQ(hexadedimalString(QByteArray()), QString());
}

TEST(JsonExt, ParsesObjectsWithExactIdsAndNulls)
{
    const QVariant value = JSONValueExt(QStringLiteral(R"({"uid": 9007199254740993, "name": "李", "gone": null, "list": [1, "a"]})"));
    const QVariantMap map = value.toMap();
    EXPECT_EQ(map.value(QStringLiteral("uid")).toLongLong(), 9007199254740993LL);
    EXPECT_EQ(map.value(QStringLiteral("name")).toString(), QStringLiteral("李"));
    EXPECT_EQ(map.value(QStringLiteral("gone")).typeId(), QMetaType::Nullptr);
    EXPECT_EQ(map.value(QStringLiteral("list")).toList().size(), 2);
}

TEST(JsonExt, EmptyOrBrokenTextGivesNothing)
{
    testsupport::LogRecorder log;
    EXPECT_FALSE(JSONValueExt(QString()).isValid());
    EXPECT_TRUE(errorLines(log).isEmpty());
    EXPECT_FALSE(JSONValueExt(QStringLiteral("{\"a\":")).isValid());
    ASSERT_EQ(errorLines(log).size(), 1);
    EXPECT_TRUE(errorLines(log)[0].startsWith(QStringLiteral("JSONValueExt 错误:")));
}

TEST(JsonExt, WritesOnlyValidObjectsIndented)
{
    const QString text = JSONRepresentationExt(QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariantList{true, QVariant::fromValue(nullptr)}}});
    EXPECT_TRUE(text.contains(QStringLiteral("\n")));
    EXPECT_EQ(JSONValueExt(text).toMap().value(QStringLiteral("a")).toInt(), 1);
    EXPECT_TRUE(JSONRepresentationExt(QStringLiteral("just text")).isNull());
    EXPECT_TRUE(JSONRepresentationExt(QVariantMap{{QStringLiteral("when"), QDateTime::currentDateTime()}}).isNull());
    EXPECT_TRUE(JSONRepresentationExt(QVariantList{std::numeric_limits<double>::infinity()}).isNull());
}
