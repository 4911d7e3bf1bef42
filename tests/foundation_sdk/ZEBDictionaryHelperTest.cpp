#include "foundation_sdk/category/ZEBDictionaryHelper.h"

#include "support/IsolatedLogTest.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace dictionarytest {

// A reader of a server reply, as a feature would write one.
constexpr int kReadAvatarLine = __LINE__ + 3;
QVariant readAvatar(const QVariantMap& reply)
{
    return zeb_safeObjectForKey(reply, QStringLiteral("avatar"));
}

} // namespace dictionarytest

namespace {

const QVariant kNullObject = QVariant::fromValue(nullptr);

class ZEBDictionaryHelperTest : public sdktest::IsolatedLogTest {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        recorder = startRecording();
    }

    std::shared_ptr<sdktest::RecordingSink> recorder;
    const QVariantMap reply{{QStringLiteral("name"), QStringLiteral("Wang")},
                            {QStringLiteral("avatar"), kNullObject},
                            {QStringLiteral("uid"), qlonglong(1234567890123456789)},
                            {QStringLiteral("count"), 12345},
                            {QStringLiteral("score"), 3.14159},
                            {QStringLiteral("grouped"), QStringLiteral("12,345")},
                            {QStringLiteral("bigText"), QStringLiteral("9007199254740993")},
                            {QStringLiteral("flag"), true},
                            {QStringLiteral("list"), QVariantList{1}}};
};

TEST_F(ZEBDictionaryHelperTest, ContainObjectCountsNullValues)
{
    EXPECT_TRUE(zeb_containObject(reply, QStringLiteral("avatar")));
    EXPECT_TRUE(zeb_containObject(reply, QStringLiteral("name")));
    EXPECT_FALSE(zeb_containObject(reply, QStringLiteral("missing")));
    EXPECT_FALSE(zeb_containObject(reply, QString()));
}

TEST_F(ZEBDictionaryHelperTest, NullValueGivesNothingAndOneErrorLineNamingTheCaller)
{
    EXPECT_FALSE(dictionarytest::readAvatar(reply).isValid());

    const auto records = recorder->records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, platform::log::Level::Error);
    const QString expected = QStringLiteral("<:0x%1 zeb_safeObjectForKey:avatar> call:[ZEBDictionaryHelperTest "
                                            "dictionarytest::readAvatar]:%2 occur NSNull object")
                                 .arg(quintptr(&reply), 0, 16)
                                 .arg(dictionarytest::kReadAvatarLine);
    EXPECT_EQ(records[0].message.toStdString(), expected.toStdString());
}

TEST_F(ZEBDictionaryHelperTest, PresentAndMissingValuesWriteNoLine)
{
    EXPECT_EQ(zeb_safeObjectForKey(reply, QStringLiteral("name")), QStringLiteral("Wang"));
    EXPECT_FALSE(zeb_safeObjectForKey(reply, QStringLiteral("missing")).isValid());
    EXPECT_EQ(zeb_safeObjectForKey(reply, QStringLiteral("missing"), QStringLiteral("default")), QStringLiteral("default"));
    EXPECT_EQ(zeb_safeObjectForKey(reply, QStringLiteral("name"), QStringLiteral("default")), QStringLiteral("Wang"));
    EXPECT_TRUE(recorder->records().empty());

    EXPECT_EQ(zeb_safeObjectForKey(reply, QStringLiteral("avatar"), QStringLiteral("default")), QStringLiteral("default"));
    EXPECT_EQ(recorder->records().size(), 1u);
}

TEST_F(ZEBDictionaryHelperTest, NumberReads)
{
    struct Case {
        const char* key;
        QVariant expected;
    };
    const Case cases[] = {
        {"count", 12345},
        {"uid", qlonglong(1234567890123456789)},
        {"grouped", qlonglong(12345)},
        {"bigText", qlonglong(9007199254740993)}, // beyond a double's exact whole numbers
        {"flag", true},
        {"name", QVariant()},
        {"list", QVariant()},
        {"avatar", QVariant()},
        {"missing", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(zeb_safeNumberObjectForKey(reply, QString::fromUtf8(c.key)), c.expected);
    }
}

// Ids read as text stay ids: their digits are never grouped.
TEST_F(ZEBDictionaryHelperTest, StringReadsKeepDigitsUngrouped)
{
    struct Case {
        const char* key;
        QString expected;
    };
    const Case cases[] = {
        {"name", QStringLiteral("Wang")},
        {"count", QStringLiteral("12345")},
        {"uid", QStringLiteral("1234567890123456789")},
        {"score", QStringLiteral("3.142")},
        {"flag", QStringLiteral("1")},
        {"list", QString()},
        {"avatar", QString()},
        {"missing", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString text = zeb_safeStringObjectForKey(reply, QString::fromUtf8(c.key));
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(text.isNull(), c.expected.isNull());
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(zeb_safeStringObjectForKey(reply, QStringLiteral("count")), QStringLiteral("12345"));
    EXPECT_EQ(zeb_safeStringObjectForKey(reply, QStringLiteral("score")), QStringLiteral("3,142"));
}

} // namespace
