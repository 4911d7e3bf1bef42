#include "foundation_sdk/model/ZEBJSONAdapter.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

namespace adaptertest {

struct Post final : ZEBModel {
    qint64 postId = 0;
    QString title;
    QString author;
    bool praised = false;
    int replies = -1;

    static std::vector<ZEBJSONProperty<Post>> JSONKeyPathsByPropertyKey()
    {
        return {ZEBJSONProperty<Post>::member(QStringLiteral("postId"), QStringLiteral("id"), &Post::postId),
                ZEBJSONProperty<Post>::member(QStringLiteral("title"), QStringLiteral("title"), &Post::title),
                ZEBJSONProperty<Post>::member(QStringLiteral("author"), QStringLiteral("user.name"), &Post::author),
                ZEBJSONProperty<Post>::member(QStringLiteral("praised"), QStringLiteral("is_praised"), &Post::praised),
                ZEBJSONProperty<Post>::member(QStringLiteral("replies"), QStringLiteral("reply_count"), &Post::replies)};
    }
};

} // namespace adaptertest

namespace {

using adaptertest::Post;

const QVariantMap kPostJSON{{QStringLiteral("id"), qlonglong(9007199254740993)},
                            {QStringLiteral("title"), QStringLiteral("食堂")},
                            {QStringLiteral("user"), QVariantMap{{QStringLiteral("name"), QStringLiteral("Li")}}},
                            {QStringLiteral("is_praised"), 1},
                            {QStringLiteral("reply_count"), QVariant::fromValue(nullptr)}};

TEST(ZEBJSONAdapterTest, MapsADictionaryByTheKeyPathsItsClassNames)
{
    platform::Error error;
    const QVariant value = ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<Post>(), kPostJSON, &error);
    const auto post = zeb_modelCast<Post>(value);
    ASSERT_NE(post, nullptr) << error.localizedFailureReason().toStdString();
    EXPECT_EQ(post->postId, 9007199254740993);
    EXPECT_EQ(post->title, QStringLiteral("食堂"));
    EXPECT_EQ(post->author, QStringLiteral("Li"));
    EXPECT_TRUE(post->praised);
    EXPECT_EQ(post->replies, -1) << "a null value leaves the property alone";
}

TEST(ZEBJSONAdapterTest, MapsAListElementByElement)
{
    QVariantMap second = kPostJSON;
    second.insert(QStringLiteral("title"), QStringLiteral("second"));
    const QVariant value = ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<Post>(), QVariant(QVariantList{kPostJSON, second}), nullptr);
    const QVariantList models = value.toList();
    ASSERT_EQ(models.size(), 2);
    EXPECT_EQ(zeb_modelCast<Post>(models[1])->title, QStringLiteral("second"));
}

TEST(ZEBJSONAdapterTest, Failures)
{
    const QString invalidObject =
        platform::localizedString(QStringLiteral("%@ could not be created because an invalid JSON Object was provided: %@"));
    const QString invalidValue = platform::localizedString(QStringLiteral("%@ could not be created because the value of %@ is a %@"));
    struct Case {
        const char* name;
        QVariant object;
        qint64 code;
        QString reason;
    };
    QVariantMap wrongKind = kPostJSON;
    wrongKind.insert(QStringLiteral("title"), 12);
    const QString post = QStringLiteral("adaptertest::Post");
    const Case cases[] = {
        {"a text", QStringLiteral("ok"), ZEBJSONAdapter::ErrorInvalidJSONDictionary,
         platform::format(invalidObject, post, QStringLiteral("QString"))},
        {"nothing", QVariant(), ZEBJSONAdapter::ErrorInvalidJSONDictionary,
         platform::format(invalidObject, post, QStringLiteral("nothing"))},
        {"a list holding a number", QVariantList{kPostJSON, 3}, ZEBJSONAdapter::ErrorInvalidJSONDictionary,
         platform::format(invalidObject, post, QStringLiteral("int"))},
        {"a value of the wrong kind", wrongKind, ZEBJSONAdapter::ErrorInvalidJSONMapping,
         platform::format(invalidValue, post, QStringLiteral("title"), QStringLiteral("int"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Error error;
        EXPECT_FALSE(ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<Post>(), c.object, &error).isValid());
        EXPECT_EQ(error.domain, ZEBJSONAdapter::kErrorDomain);
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.localizedFailureReason().toStdString(), c.reason.toStdString());
    }
    // The texts come from the string table.
    EXPECT_NE(invalidObject, QStringLiteral("%@ could not be created because an invalid JSON Object was provided: %@"));
}

} // namespace
