#include "foundation_sdk/category/ZEBStringHelper.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ZEBStringHelperTest, Emptiness)
{
    struct Case {
        QString text;
        bool trimmedEmpty;
        bool untrimmedEmpty;
    };
    const Case cases[] = {
        {QStringLiteral(""), true, true},
        {QStringLiteral(" \t\n\r"), true, false},
        {QStringLiteral("\u3000\u00a0"), true, false}, // ideographic and no-break spaces
        {QStringLiteral(" a "), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(zeb_isEmpty(c.text), c.trimmedEmpty);
        EXPECT_EQ(zeb_isEmptyShouldTrimBlankCharacter(c.text, false), c.untrimmedEmpty);
        EXPECT_EQ(zeb_stringIsEmpty(c.text), c.trimmedEmpty);
        EXPECT_EQ(zeb_stringIsEmpty(c.text, false), c.untrimmedEmpty);
    }
    EXPECT_TRUE(zeb_stringIsEmpty(QString()));
    EXPECT_TRUE(zeb_stringIsEmpty(QString(), false));
    EXPECT_EQ(zeb_trimString(QStringLiteral("\n a b \t")), QStringLiteral("a b"));
}

TEST(ZEBStringHelperTest, DigitsAndNumbers)
{
    struct Case {
        QString text;
        bool integer;
        quint64 longLongValue;
        quint32 intValue;
    };
    const Case cases[] = {
        {QStringLiteral("42"), true, 42, 42},
        {QStringLiteral(""), true, 0, 0},
        {QStringLiteral("\u0661\u0662\u0663"), true, 0, 0}, // Arabic-Indic digits: not numbers of this locale
        {QStringLiteral("12,345"), false, 12345, 12345},
        {QStringLiteral("12.9"), false, 12, 12},
        {QStringLiteral("-1"), false, std::numeric_limits<quint64>::max(), std::numeric_limits<quint32>::max()},
        {QStringLiteral("4294967296"), true, 4294967296ull, 0},
        {QStringLiteral("18446744073709551615"), true, std::numeric_limits<quint64>::max(), std::numeric_limits<quint32>::max()},
        {QStringLiteral("12a"), false, 0, 0},
        {QStringLiteral("abc"), false, 0, 0},
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(zeb_stringIsInteger(c.text), c.integer);
        EXPECT_EQ(zeb_unsignedLongLongValue(c.text), c.longLongValue);
        EXPECT_EQ(zeb_unsignedIntValue(c.text), c.intValue);
    }
}

TEST(ZEBStringHelperTest, CharacterCountCountsWhatAReaderSees)
{
    EXPECT_EQ(zeb_characterCount(QStringLiteral("")), 0);
    EXPECT_EQ(zeb_characterCount(QStringLiteral("abc")), 3);
    EXPECT_EQ(zeb_characterCount(QStringLiteral("e\u0301")), 1);
    EXPECT_EQ(zeb_characterCount(QStringLiteral("\U0001F44D\U0001F3FD")), 1); // thumbs up, skin tone
    EXPECT_EQ(zeb_characterCount(QStringLiteral("中文")), 2);
}

TEST(ZEBStringHelperTest, GlossTelephoneMasksFiveDigitsBeforeTheLastThree)
{
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("13812345678"), QStringLiteral("138*****678")},
        {QStringLiteral("008613812345678"), QStringLiteral("0086138*****678")},
        {QStringLiteral("1381234567"), QStringLiteral("")},
        {QStringLiteral("1381234567a"), QStringLiteral("")},
        {QStringLiteral("138 1234 5678"), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString masked = zeb_stringByGlossTelephone(c.text);
        EXPECT_EQ(masked, c.expected);
        EXPECT_FALSE(masked.isNull());
    }
}

TEST(ZEBStringHelperTest, Pinyin)
{
    struct Case {
        QString text;
        QString pinyin;
        QString firstLetters;
    };
    const Case cases[] = {
        {QStringLiteral("中国"), QStringLiteral("zhong guo"), QStringLiteral("zg")},
        {QStringLiteral("你好世界"), QStringLiteral("ni hao shi jie"), QStringLiteral("nhsj")},
        {QStringLiteral("绿"), QStringLiteral("lu"), QStringLiteral("l")},
        // Tone marks stay on first letters.
        {QStringLiteral("爱国"), QStringLiteral("ai guo"), QStringLiteral("\u00e0g")},
        {QStringLiteral("abc 中"), QStringLiteral("abc zhong"), QStringLiteral("az")},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(zeb_pinyinString(c.text), c.pinyin);
        EXPECT_EQ(zeb_pinyinFirstLetter(c.text), c.firstLetters);
    }
}

TEST(ZEBStringHelperTest, NullableCString)
{
    EXPECT_EQ(zeb_stringWithNullableCString(nullptr), QStringLiteral(""));
    EXPECT_FALSE(zeb_stringWithNullableCString(nullptr).isNull());
    EXPECT_EQ(zeb_stringWithNullableCString("\xe4\xb8\xad"), QStringLiteral("中"));
}

} // namespace
