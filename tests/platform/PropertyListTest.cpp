#include "platform/PropertyList.h"

#include "testsupport/TempDir.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <limits>

using platform::PropertyList;
using platform::PropertyListFormat;

namespace {

const QDateTime kPlistDate = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);

// A binary property list of one dictionary {key: value}, both objects given in their binary form.
QByteArray binaryDictionaryOf(const QByteArray& keyObject, const QByteArray& valueObject)
{
    const char keyAt = char(8 + 3);
    const char valueAt = char(keyAt + keyObject.size());
    const char tableAt = char(valueAt + valueObject.size());
    QByteArray data = QByteArrayLiteral("bplist00\xD1\x01\x02") + keyObject + valueObject;
    data += QByteArray(1, char(8)) + keyAt + valueAt;
    // Trailer: six unused bytes, offset and reference sizes, object count, top object, table.
    data += QByteArray(6, '\0') + QByteArrayLiteral("\x01\x01");
    data += QByteArray(7, '\0') + char(3) + QByteArray(8, '\0') + QByteArray(7, '\0') + tableAt;
    return data;
}

QVariantMap everyKindOfValue()
{
    return {
        {QStringLiteral("text"), QStringLiteral("校园 \"quoted\" <tag> & emoji 😀")},
        {QStringLiteral("empty text"), QString()},
        {QStringLiteral("int"), qlonglong(42)},
        {QStringLiteral("negative"), qlonglong(-5)},
        {QStringLiteral("int64 max"), qlonglong(std::numeric_limits<qint64>::max())},
        {QStringLiteral("int64 min"), qlonglong(std::numeric_limits<qint64>::min())},
        {QStringLiteral("uint64 max"), qulonglong(std::numeric_limits<quint64>::max())},
        {QStringLiteral("real"), 2.5},
        {QStringLiteral("true"), true},
        {QStringLiteral("false"), false},
        {QStringLiteral("date"), kPlistDate},
        {QStringLiteral("data"), QByteArray("\x00\x01\xfe\xff", 4)},
        {QStringLiteral("list"), QVariantList{qlonglong(1), QStringLiteral("two"), QVariantList{}, QVariantMap{}}},
        {QStringLiteral("map"), QVariantMap{{QStringLiteral("PRODUCT_CONFIG"), QVariantMap{{QStringLiteral("apns_id"), qlonglong(7)}}}}},
    };
}

} // namespace

TEST(PropertyList, RoundTripsEveryKindOfValueInBothFormats)
{
    for (const PropertyListFormat format : {PropertyListFormat::Xml, PropertyListFormat::Binary}) {
        const auto data = PropertyList::toData(everyKindOfValue(), format);
        ASSERT_TRUE(data.ok()) << data.error().localizedFailureReason().toStdString();
        EXPECT_EQ(data.value().startsWith("bplist00"), format == PropertyListFormat::Binary);
        const auto back = PropertyList::fromData(data.value());
        ASSERT_TRUE(back.ok()) << back.error().localizedFailureReason().toStdString();
        const QVariantMap map = back.value().toMap();
        const QVariantMap expected = everyKindOfValue();
        ASSERT_EQ(map.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            EXPECT_EQ(map.value(it.key()), it.value()) << it.key().toStdString() << (format == PropertyListFormat::Xml ? " xml" : " binary");
            EXPECT_EQ(map.value(it.key()).typeId(), it.value().typeId()) << it.key().toStdString();
        }
    }
}

TEST(PropertyList, ReadsTheTypesOfAHandWrittenXmlFile)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>CFBundleShortVersionString</key><string>2.1.0</string>
    <key>loginVexo_app_id</key><integer>1001</integer>
    <key>big</key><integer>18446744073709551615</integer>
    <key>minus</key><integer>-1</integer>
    <key>ratio</key><real>0.75</real>
    <key>enabled</key><true/>
    <key>since</key><date>2020-01-02T03:04:05Z</date>
    <key>blob</key><data>AAH+/w==</data>
    <key>nodes</key><array><string>a</string><integer>2</integer></array>
</dict>
</plist>)";
    const auto value = PropertyList::fromData(xml);
    ASSERT_TRUE(value.ok());
    const QVariantMap map = value.value().toMap();
    EXPECT_EQ(map.value(QStringLiteral("CFBundleShortVersionString")), QVariant(QStringLiteral("2.1.0")));
    EXPECT_EQ(map.value(QStringLiteral("loginVexo_app_id")), QVariant(qlonglong(1001)));
    EXPECT_EQ(map.value(QStringLiteral("big")), QVariant(qulonglong(std::numeric_limits<quint64>::max())));
    EXPECT_EQ(map.value(QStringLiteral("minus")), QVariant(qlonglong(-1)));
    EXPECT_EQ(map.value(QStringLiteral("ratio")), QVariant(0.75));
    EXPECT_EQ(map.value(QStringLiteral("enabled")), QVariant(true));
    EXPECT_EQ(map.value(QStringLiteral("since")).toDateTime(), kPlistDate);
    EXPECT_EQ(map.value(QStringLiteral("blob")), QVariant(QByteArray("\x00\x01\xfe\xff", 4)));
    EXPECT_EQ(map.value(QStringLiteral("nodes")), QVariant(QVariantList{QStringLiteral("a"), qlonglong(2)}));
}

TEST(PropertyList, WritesTheOtherQtTypesInTheirPlistForm)
{
    QVariantHash hash{{QStringLiteral("b"), 1}, {QStringLiteral("a"), QStringList{QStringLiteral("x")}}};
    const auto data = PropertyList::toData(QVariantList{hash, 3u, 1.5f, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1), Qt::UTC)},
                                           PropertyListFormat::Binary);
    ASSERT_TRUE(data.ok());
    const auto back = PropertyList::fromData(data.value());
    ASSERT_TRUE(back.ok());
    const QVariantList list = back.value().toList();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], QVariant(QVariantMap{{QStringLiteral("a"), QVariantList{QStringLiteral("x")}}, {QStringLiteral("b"), qlonglong(1)}}));
    EXPECT_EQ(list[1], QVariant(qlonglong(3)));
    EXPECT_EQ(list[2], QVariant(1.5));
    EXPECT_EQ(list[3].toDateTime().toSecsSinceEpoch(), 978307201);
}

TEST(PropertyList, ABinaryDateBefore2001KeepsItsFractionBelowItsSeconds)
{
    // 2000-12-13 10:24:26.53125 UTC: 1,604,133.46875 s before the format's epoch.
    const QByteArray date = QByteArrayLiteral("\x33\xC1\x38\x7A\x25\x78\x00\x00\x00");
    const auto read = PropertyList::fromData(binaryDictionaryOf(QByteArrayLiteral("\x51k"), date));
    ASSERT_TRUE(read.ok()) << read.error().localizedFailureReason().toStdString();
    const QDateTime expected(QDate(2000, 12, 13), QTime(10, 24, 26, 531), Qt::UTC);
    EXPECT_EQ(read.value().toMap().value(QStringLiteral("k")).toDateTime(), expected);

    // Written and read again, binary keeps the instant to the millisecond.
    const auto written = PropertyList::toData(read.value(), PropertyListFormat::Binary);
    ASSERT_TRUE(written.ok());
    const auto again = PropertyList::fromData(written.value());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().toMap().value(QStringLiteral("k")).toDateTime(), expected);
}

TEST(PropertyList, RefusesValuesWithoutAPlistForm)
{
    struct Row {
        const char* what;
        QVariant value;
    };
    const std::vector<Row> rows = {
        {"invalid", QVariant()},
        {"null", QVariant::fromValue(nullptr)},
        {"url", QUrl(QStringLiteral("https://example.edu"))},
        {"null inside a list", QVariantList{1, QVariant::fromValue(nullptr)}},
        {"url inside a map", QVariantMap{{QStringLiteral("u"), QUrl(QStringLiteral("x:y"))}}},
        {"invalid date", QDateTime()},
        {"date beyond the format", QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC)},
    };
    for (const Row& row : rows) {
        for (const PropertyListFormat format : {PropertyListFormat::Xml, PropertyListFormat::Binary}) {
            const auto data = PropertyList::toData(row.value, format);
            ASSERT_FALSE(data.ok()) << row.what;
            EXPECT_EQ(data.error().domain, PropertyList::kErrorDomain);
            EXPECT_EQ(data.error().code, PropertyList::UnsupportedValue) << row.what;
        }
        EXPECT_FALSE(PropertyList::checkStorable(row.value).ok()) << row.what;
    }
    EXPECT_TRUE(PropertyList::checkStorable(QVariantMap{{QStringLiteral("a"), QVariantList{1, QStringLiteral("b")}}}).ok());
}

TEST(PropertyList, MalformedDataGivesAnErrorNeverACrash)
{
    const QByteArray good = PropertyList::toData(QVariantMap{{QStringLiteral("a"), QVariantList{1, 2, 3}}}, PropertyListFormat::Binary).value();
    struct Row {
        const char* what;
        QByteArray data;
    };
    const std::vector<Row> rows = {
        {"empty", QByteArray()},
        {"plain text", QByteArrayLiteral("hello, world")},
        {"unclosed xml", QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>")},
        {"xml string not closed", QByteArrayLiteral("<plist version=\"1.0\"><dict><key>a</key><string>x</dict></plist>")},
        {"xml mismatched tags", QByteArrayLiteral("<plist><dict></array></plist>")},
        {"xml value without key", QByteArrayLiteral("<plist version=\"1.0\"><dict><string>x</string></dict></plist>")},
        {"binary magic only", QByteArrayLiteral("bplist00")},
        {"binary garbage", QByteArrayLiteral("bplist00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff")},
        {"binary truncated", good.left(good.size() - 10)},
        {"binary without trailer", good.left(good.size() - 32)},
        // libplist reads this but aborts the process when the key is taken.
        {"binary UTF-16 key holding a NUL",
         binaryDictionaryOf(QByteArrayLiteral("\x62\0a\0\0"), QByteArrayLiteral("\x10\x01"))},
        // And this it cuts to "a", which could stand for another key.
        {"binary key holding a NUL", binaryDictionaryOf(QByteArrayLiteral("\x53" "a\0b"), QByteArrayLiteral("\x10\x01"))},
    };
    for (const Row& row : rows) {
        const auto value = PropertyList::fromData(row.data);
        ASSERT_FALSE(value.ok()) << row.what;
        EXPECT_EQ(value.error().domain, PropertyList::kErrorDomain);
        EXPECT_EQ(value.error().code, PropertyList::Malformed) << row.what;
        EXPECT_FALSE(value.error().localizedFailureReason().isEmpty());
    }
}

TEST(PropertyList, ATextHoldingANulIsReadWholeAndNeverWrittenCut)
{
    const QString withNul = QString::fromUtf8("a\0b", 3);
    // As UTF-16: libplist ends an ASCII text at its NUL.
    const auto read = PropertyList::fromData(binaryDictionaryOf(QByteArrayLiteral("\x51k"), QByteArrayLiteral("\x63\0a\0\0\0b")));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().toMap().value(QStringLiteral("k")).toString(), withNul);

    for (const QVariant& value : {QVariant(withNul), QVariant(QVariantMap{{withNul, 1}})}) {
        for (const PropertyListFormat format : {PropertyListFormat::Xml, PropertyListFormat::Binary}) {
            const auto data = PropertyList::toData(value, format);
            ASSERT_FALSE(data.ok());
            EXPECT_EQ(data.error().code, PropertyList::UnsupportedValue);
        }
    }
}

TEST(PropertyList, ReadsAndWritesFilesAndReportsAMissingOne)
{
    testsupport::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("SysConfig.plist"));
    const QVariantMap config{{QStringLiteral("node"), QStringLiteral("loopback")}};
    ASSERT_TRUE(PropertyList::writeFile(path, config, PropertyListFormat::Xml).ok());
    const auto read = PropertyList::readFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), QVariant(config));

    const auto missing = PropertyList::readFile(dir.filePath(QStringLiteral("none.plist")));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, PropertyList::CannotRead);

    QFile broken(dir.filePath(QStringLiteral("broken.plist")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<plist><dict>");
    broken.close();
    const auto malformed = PropertyList::readFile(broken.fileName());
    ASSERT_FALSE(malformed.ok());
    EXPECT_EQ(malformed.error().code, PropertyList::Malformed);
    EXPECT_EQ(malformed.error().userInfo.value(QStringLiteral("NSFilePath")).toString(), broken.fileName());

    const auto unwritable = PropertyList::writeFile(dir.filePath(QStringLiteral("no/such/folder/x.plist")), config, PropertyListFormat::Binary);
    ASSERT_FALSE(unwritable.ok());
    EXPECT_EQ(unwritable.error().code, PropertyList::CannotWrite);
}
