// JSON models: tolerant mapping, 64-bit ids, picture URLs from file ids, list replies.
#include "ui_framework/model/CommonList.h"
#include "ui_framework/model/ImageFileURLService.h"
#include "ui_framework/model/ZqBaseModel.h"

#include "forum_sdk/core/ForumPraiseList.h"
#include "square/core/PraiseInfo.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

struct SampleModel final : ZqBaseModel {
    quint64 uid = 7;
    QString name = QStringLiteral("默认");
    qint64 count = 5;
    bool flag = true;
    static std::vector<ZEBJSONProperty<SampleModel>> JSONKeyPathsByPropertyKey()
    {
        return {ZEBJSONProperty<SampleModel>::member(QStringLiteral("uid"), QStringLiteral("uid"), &SampleModel::uid),
                ZEBJSONProperty<SampleModel>::member(QStringLiteral("name"), QStringLiteral("name"), &SampleModel::name),
                ZEBJSONProperty<SampleModel>::member(QStringLiteral("count"), QStringLiteral("count"), &SampleModel::count),
                ZEBJSONProperty<SampleModel>::member(QStringLiteral("flag"), QStringLiteral("flag"), &SampleModel::flag)};
    }
};

QVariantMap json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

std::shared_ptr<SampleModel> parse(const char* text, platform::Error* error = nullptr)
{
    return zeb_modelCast<SampleModel>(ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<SampleModel>(), json(text), error));
}

} // namespace

TEST(ZqBaseModelTest, MapsWhatTheReplyHoldsAndKeepsTheRest)
{
    struct Case {
        const char* reply;
        quint64 uid;
        QString name;
        qint64 count;
        bool flag;
    };
    const Case cases[] = {
        {R"({"uid": 42, "name": "张三", "count": 3, "flag": false})", 42, QStringLiteral("张三"), 3, false},
        {R"({"name": "李四"})", 7, QStringLiteral("李四"), 5, true},                          // missing keys
        {R"({"uid": null, "name": null, "count": null, "flag": null})", 7, QStringLiteral("默认"), 5, true}, // nulls
        {R"({"uid": 1, "extra": {"deep": [1, 2]}, "other": "x"})", 1, QStringLiteral("默认"), 5, true},      // unknown keys
        // Ids past 2^53 stay exact: read as integers, never through a double.
        {R"({"uid": 9007199254740993})", 9007199254740993ULL, QStringLiteral("默认"), 5, true},
        {R"({"uid": 9223372036854775807})", 9223372036854775807ULL, QStringLiteral("默认"), 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto model = parse(c.reply);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->uid, c.uid);
        EXPECT_EQ(model->name, c.name);
        EXPECT_EQ(model->count, c.count);
        EXPECT_EQ(model->flag, c.flag);
    }
}

TEST(ZqBaseModelTest, AValueOfTheWrongKindOrANegativeIdFails)
{
    for (const char* reply : {R"({"uid": "12"})", R"({"uid": -1})", R"({"uid": 1.5})", R"({"name": 3})"}) {
        SCOPED_TRACE(reply);
        platform::Error error;
        EXPECT_FALSE(parse(reply, &error));
        EXPECT_EQ(error.code, ZEBJSONAdapter::ErrorInvalidJSONMapping);
    }
}

TEST(ZqBaseModelTest, FileIdZeroIsNoPictureAndOthersNameTheImageService)
{
    EXPECT_TRUE(ZqBaseModel::fileId2Url(0).isNull());
    // The default reads the configuration's image service (the loopback node of the bundle).
    EXPECT_EQ(ZqBaseModel::fileId2Url(123), QStringLiteral("https://127.0.0.1:18443/show/file/fid/123"));
    EXPECT_EQ(ZqBaseModel::fileId2Url(18446744073709551615ULL),
              QStringLiteral("https://127.0.0.1:18443/show/file/fid/18446744073709551615"));

    struct ShellImageService final : ImageFileURLService {
        QString originalImageFullURLWithFileId(const QString& fileId) const override
        {
            return QStringLiteral("http://images.example/show/file/fid/") + fileId;
        }
    };
    ImageFileURLService::registerInstance(std::make_shared<ShellImageService>());
    EXPECT_EQ(ZqBaseModel::fileId2Url(9), QStringLiteral("http://images.example/show/file/fid/9"));
    ImageFileURLService::registerInstance(nullptr);
    EXPECT_EQ(ZqBaseModel::fileId2Url(9), QStringLiteral("https://127.0.0.1:18443/show/file/fid/9"));
}

TEST(CommonListTest, ParsesListRepliesIntoModelsOfTheItemClass)
{
    platform::Error error;
    const auto list = CommonList::initWithListModelClass(
        ZEBModelClass::of<SampleModel>(),
        json(R"({"total": 12345678901234, "list": [{"uid": 1, "name": "甲"}, {"uid": 2}], "page": 1})"), &error);
    ASSERT_TRUE(list);
    EXPECT_EQ(error.code, 0);
    EXPECT_EQ(list->total, 12345678901234ULL);
    ASSERT_TRUE(list->list);
    ASSERT_EQ(list->list->size(), 2);
    EXPECT_EQ(zeb_modelCast<SampleModel>(list->list->at(0))->name, QStringLiteral("甲"));
    EXPECT_EQ(zeb_modelCast<SampleModel>(list->list->at(1))->uid, 2u);
    EXPECT_EQ(zeb_modelCast<SampleModel>(list->list->at(1))->name, QStringLiteral("默认"));
}

TEST(CommonListTest, MissingOrMalformedItemsGiveNoListButKeepTheTotal)
{
    struct Case {
        const char* reply;
        bool error;
    };
    const Case cases[] = {
        {R"({"total": 4})", false},                        // no "list": none, no error
        {R"({"total": 4, "list": [1, 2]})", true},         // items that are no objects
        {R"({"total": 4, "list": [{"uid": "x"}]})", true}, // items of the wrong shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        platform::Error error;
        const auto list = CommonList::initWithListModelClass(ZEBModelClass::of<SampleModel>(), json(c.reply), &error);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->total, 4u);
        EXPECT_FALSE(list->list);
        EXPECT_EQ(error.code != 0, c.error);
    }
}

TEST(CommonListTest, AReplyThatIsNoListModelGivesNothing)
{
    platform::Error error;
    EXPECT_FALSE(CommonList::initWithListModelClass(ZEBModelClass::of<SampleModel>(), json(R"({"total": "many"})"), &error));
    EXPECT_EQ(error.code, ZEBJSONAdapter::ErrorInvalidJSONMapping);
}

TEST(CommonListTest, ASubclassGetsItself)
{
    struct PagedList final : CommonList {
        qint64 page = 0;
        static std::vector<ZEBJSONProperty<PagedList>> JSONKeyPathsByPropertyKey()
        {
            auto properties = listPropertiesOf<PagedList>();
            properties.push_back(ZEBJSONProperty<PagedList>::member(QStringLiteral("page"), QStringLiteral("page"), &PagedList::page));
            return properties;
        }
    };
    const auto list = CommonList::initWithListModelClass<PagedList>(ZEBModelClass::of<SampleModel>(),
                                                                    json(R"({"total": 1, "page": 3, "list": [{}]})"), nullptr);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->page, 3);
    EXPECT_EQ(list->list->size(), 1);
}

TEST(CommonListTest, ConvertsTheForumPraiseListInOrder)
{
    ForumPraiseList forum;
    forum.total = 40;
    EXPECT_EQ(CommonList::initWithForumPraiseList(forum)->list->size(), 0);
    EXPECT_EQ(CommonList::initWithForumPraiseList(forum)->total, 40u);

    forum.praises = {{{10003057, QStringLiteral("小明"), 3}, 1700000000}, {{9007199254740993ULL, QStringLiteral("小红"), 0}, 1700000100}};
    const auto list = CommonList::initWithForumPraiseList(forum);
    ASSERT_EQ(list->list->size(), 2);
    const auto second = zeb_modelCast<PraiseInfo>(list->list->at(1));
    ASSERT_TRUE(second && second->user);
    EXPECT_EQ(second->time, 1700000100u);
    EXPECT_EQ(second->user->uid, 9007199254740993ULL);
    EXPECT_EQ(second->user->username, QStringLiteral("小红"));
    EXPECT_EQ(zeb_modelCast<PraiseInfo>(list->list->at(0))->user->sysavatar, 3u);
}
