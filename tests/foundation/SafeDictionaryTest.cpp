#include "foundation/category/SafeDictionary.h"

#include "LogLines.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QVariant kNull = QVariant::fromValue(nullptr);

QVariantMap reply()
{
    return {{QStringLiteral("name"), QStringLiteral("王小明")},
            {QStringLiteral("uid"), qlonglong(1234567)},
            {QStringLiteral("bigUid"), qulonglong(18446744073709551615ull)},
            {QStringLiteral("score"), 12.5},
            {QStringLiteral("digits"), QStringLiteral("42")},
            {QStringLiteral("digitsThenLetter"), QStringLiteral("42a")},
            {QStringLiteral("fraction"), QStringLiteral("-3.25")},
            {QStringLiteral("flag"), true},
            {QStringLiteral("list"), QVariantList{1, 2}},
            {QStringLiteral("nothing"), kNull}};
}

} // namespace

TEST(SafeDictionary, NullReadsAsNothingAndLogsTheCallerOnce)
{
    auto log = std::make_unique<testsupport::LogRecorder>();
    const QVariantMap dictionary = reply();
    EXPECT_FALSE(safeObjectForKey(dictionary, QStringLiteral("nothing")).isValid());
    const QStringList errors = errorLines(*log);
    ASSERT_EQ(errors.size(), 1);
    // "<:%p safeObjectForKey:nothing> call:[File function]:line occur NSNull object"
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("<:0x"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral(" safeObjectForKey:nothing> call:[SafeDictionaryTest ")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral(" occur NSNull object"))) << errors[0].toStdString();

    log = std::make_unique<testsupport::LogRecorder>();
    EXPECT_FALSE(safeObjectForKey(dictionary, QStringLiteral("missing")).isValid());
    EXPECT_EQ(safeObjectForKey(dictionary, QStringLiteral("name")).toString(), QStringLiteral("王小明"));
    EXPECT_TRUE(errorLines(*log).isEmpty());
}

TEST(SafeDictionary, ContainObjectCountsStoredNulls)
{
    const QVariantMap dictionary = reply();
    EXPECT_TRUE(containObject(dictionary, QStringLiteral("nothing")));
    EXPECT_TRUE(containObject(dictionary, QStringLiteral("uid")));
    EXPECT_FALSE(containObject(dictionary, QStringLiteral("missing")));
}

TEST(SafeDictionary, StringReadsNeverGroupDigits)
{
    const QVariantMap dictionary = reply();
    struct Row {
        const char* key;
        QString expected;
    };
    const Row rows[] = {
        {"name", QStringLiteral("王小明")},
        {"uid", QStringLiteral("1234567")},
        {"bigUid", QStringLiteral("18446744073709551615")},
        {"score", QStringLiteral("12.5")},
        {"flag", QStringLiteral("1")},
        {"list", QString()},
        {"nothing", QString()},
        {"missing", QString()},
    };
    for (const Row& row : rows) {
        const QString value = zq_safeStringObjectForKey(dictionary, QString::fromLatin1(row.key));
        EXPECT_EQ(value, row.expected) << row.key;
        EXPECT_EQ(value.isNull(), row.expected.isNull()) << row.key;
    }
}

TEST(SafeDictionary, NumberReadsParseWholeDecimalTextsOnly)
{
    const QVariantMap dictionary = reply();
    EXPECT_EQ(zq_safeNumberObjectForKey(dictionary, QStringLiteral("uid")).toLongLong(), 1234567);
    EXPECT_EQ(zq_safeNumberObjectForKey(dictionary, QStringLiteral("digits")).toLongLong(), 42);
    EXPECT_DOUBLE_EQ(zq_safeNumberObjectForKey(dictionary, QStringLiteral("fraction")).toDouble(), -3.25);
    EXPECT_FALSE(zq_safeNumberObjectForKey(dictionary, QStringLiteral("digitsThenLetter")).isValid());
    EXPECT_FALSE(zq_safeNumberObjectForKey(dictionary, QStringLiteral("name")).isValid());
    EXPECT_FALSE(zq_safeNumberObjectForKey(dictionary, QStringLiteral("list")).isValid());
    EXPECT_FALSE(zq_safeNumberObjectForKey(dictionary, QStringLiteral("nothing")).isValid());
}

TEST(SafeDictionary, GetValueGivesTheEmptyTextForNothing)
{
    const QVariantMap dictionary = reply();
    EXPECT_EQ(getValue(dictionary, QStringLiteral("missing")), QVariant(QString()));
    EXPECT_EQ(getValue(dictionary, QStringLiteral("nothing")), QVariant(QString()));
    EXPECT_EQ(getValue(dictionary, QStringLiteral("uid")).toLongLong(), 1234567);
}

TEST(SafeDictionary, NullIntIsZeroAndLogged)
{
    testsupport::LogRecorder log;
    EXPECT_EQ(nullIntValue(), 0);
    EXPECT_EQ(linesAt(log, platform::log::Level::Info), QStringList{QStringLiteral("NSNull_Int")});
}

TEST(SafeDictionary, CallStackSymbolsTakePiecesThreeToFive)
{
    EXPECT_EQ(zq_stringByCallstackSymbols({QStringLiteral("2"), QStringLiteral("app"), QStringLiteral("0x1"),
                                           QStringLiteral("Feed"), QStringLiteral("reload"), QStringLiteral("88")}),
              QStringLiteral("[Feed reload]:88"));
    EXPECT_EQ(zq_stringByCallstackSymbols({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                           QStringLiteral("d"), QStringLiteral("e")}),
              QString());
    const QStringList caller = zq_parentCallerArray(foundation::SourceLocation::current());
    ASSERT_EQ(caller.size(), 6);
    EXPECT_EQ(caller[3], QStringLiteral("SafeDictionaryTest"));
}
