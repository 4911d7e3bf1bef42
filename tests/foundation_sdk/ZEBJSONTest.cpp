#include "foundation_sdk/category/ZEBJSON.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QVariant kJSONNull = QVariant::fromValue(nullptr);

TEST(ZEBJSONTest, ValidObjects)
{
    struct Case {
        const char* name;
        QVariant object;
        bool valid;
    };
    const Case cases[] = {
        {"map", QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), kJSONNull}}, true},
        {"list", QVariantList{QStringLiteral("x"), true, 2.5, QVariantList{}}, true},
        {"nested", QVariantMap{{QStringLiteral("l"), QVariantList{QVariantMap{}}}}, true},
        {"text at the top", QStringLiteral("x"), false},
        {"number at the top", 1, false},
        {"not a number inside", QVariantList{std::nan("")}, false},
        {"a date inside", QVariantList{QDateTime::currentDateTime()}, false},
        {"nothing", QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zeb_isValidJSONObject(c.object), c.valid);
        EXPECT_EQ(zeb_jsonRepresentation(c.object).isNull(), !c.valid);
    }
}

TEST(ZEBJSONTest, WritesAndReadsBackKeepingIdsExact)
{
    const QVariantMap object{{QStringLiteral("id"), qlonglong(1234567890123456789)},
                             {QStringLiteral("name"), QStringLiteral("中文")},
                             {QStringLiteral("gone"), kJSONNull},
                             {QStringLiteral("tags"), QStringList{QStringLiteral("a")}}};
    platform::Error untouched = platform::Error::make(QStringLiteral("before"), 1, QStringLiteral("kept"));
    const QString text = zeb_jsonRepresentationWithError(object, &untouched);
    EXPECT_TRUE(text.contains(QStringLiteral("1234567890123456789")));
    EXPECT_TRUE(text.contains(u'\n')) << "pretty-printed";
    EXPECT_EQ(untouched.domain, QStringLiteral("before"));

    const QVariantMap back = zeb_jsonValue(text).toMap();
    EXPECT_EQ(back.value(QStringLiteral("id")).toLongLong(), 1234567890123456789);
    EXPECT_EQ(back.value(QStringLiteral("name")), QStringLiteral("中文"));
    EXPECT_EQ(back.value(QStringLiteral("gone")).metaType().id(), QMetaType::Nullptr);
    EXPECT_EQ(back.value(QStringLiteral("tags")).toList(), QVariantList{QStringLiteral("a")});
}

TEST(ZEBJSONTest, ReadingFailuresGiveNothingAndTheErrorWhenAsked)
{
    platform::Error error;
    EXPECT_FALSE(zeb_jsonValueWithError(QStringLiteral("{\"a\": "), &error).isValid());
    EXPECT_EQ(error.domain, kZEBJSONErrorDomain);
    EXPECT_EQ(error.code, kZEBJSONReadErrorCode);

    platform::Error untouched;
    EXPECT_FALSE(zeb_jsonValueWithError(QStringLiteral(""), &untouched).isValid());
    EXPECT_TRUE(untouched.domain.isEmpty());
    EXPECT_FALSE(zeb_jsonValue(QStringLiteral("not json")).isValid());
    EXPECT_EQ(zeb_jsonValue(QStringLiteral("[1, {\"a\": null}]")).toList().size(), 2);
}

} // namespace
