// The community records: the role table, missing keys, the create and edit form's body and the
// dictionary of an avatar block, and the search records.
#include "square/model/CommunityRecords.h"
#include "square/model/SearchRecords.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariant communityJson(const char* text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

TEST(CommunityRecordsTest, RoleAndMissingKeysOfACommunity)
{
    struct Case {
        const char* name;
        const char* reply;
        qint64 role;
        quint64 members;
        quint64 group;
    } const cases[] = {
        {"role 4 is no member", R"({"id": 1, "role": 4, "members_total": 3, "im_gid": 9})", CommunityRoleNoMember, 3, 9},
        {"the text \"2\" is no member", R"({"id": 1, "role": "2"})", CommunityRoleNoMember, 0, 0},
        {"role 3 is a manager", R"({"id": 1, "role": 3, "unknown": [1, 2]})", CommunityRoleManager, 0, 0},
        {"role null keeps no member", R"({"id": 1, "role": null, "members_total": 12})", CommunityRoleNoMember, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mapped = forum::mapObject<CommunityInfo>(communityJson(c.reply));
        ASSERT_TRUE(mapped);
        EXPECT_EQ(mapped.value()->communityId, 1u);
        EXPECT_EQ(mapped.value()->role, c.role);
        EXPECT_EQ(mapped.value()->membersTotal, c.members);
        EXPECT_EQ(mapped.value()->imGroupId, c.group);
    }
}

TEST(CommunityRecordsTest, DetailCarriesCategoriesAndTags)
{
    auto mapped = forum::mapObject<CommunityDetailInfo>(communityJson(R"({
        "id": 42, "name": "摄影社", "role": 2, "im_gid": 900001,
        "category": [{"id": 3, "name": "艺术", "intro": "画", "avatar": "a3"}],
        "tags": [{"id": 7, "name": "胶片"}, {"id": 8, "name": "人像"}]})"));
    ASSERT_TRUE(mapped);
    const CommunityDetailInfo& detail = *mapped.value();
    EXPECT_EQ(detail.role, CommunityRoleCreater);
    ASSERT_TRUE(detail.categorys && detail.categorys->size() == 1);
    EXPECT_EQ(detail.categorys->at(0)->categoryId, 3u);
    EXPECT_EQ(detail.categorys->at(0)->avatar, u"a3"_s);
    ASSERT_TRUE(detail.tags && detail.tags->size() == 2);
    EXPECT_EQ(detail.tags->at(1)->tagId, 8u);
    EXPECT_EQ(detail.tags->at(1)->name, u"人像"_s);
}

TEST(CommunityRecordsTest, FormWritesOnlyWhatIsSet)
{
    EditCommunityInfo edit;
    edit.communityId = 7;
    edit.intro = u""_s;
    EXPECT_EQ(edit.getJSONDiactionaryWithoutEmptyProperty(),
              (QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(7)}, {u"intro"_s, u""_s}}));

    struct Case {
        const char* name;
        std::optional<QList<quint64>> tags;
        QStringList keys;
    } const cases[] = {
        {"tags never set", std::nullopt, {u"name"_s}},
        {"an empty tag list", QList<quint64>{}, {u"name"_s, u"tags"_s}},
        {"two tags", QList<quint64>{4, 5}, {u"name"_s, u"tags"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommunityInfo create;
        create.name = u"读书会"_s;
        create.tagIds = c.tags;
        const QVariantMap body = create.getJSONDiactionaryWithoutEmptyProperty();
        EXPECT_EQ(body.keys(), c.keys); // never "id" for a new community
        if (c.tags) {
            const QVariantList written = body.value(u"tags"_s).toList();
            ASSERT_EQ(written.size(), c.tags->size());
            for (qsizetype i = 0; i < written.size(); ++i)
                EXPECT_EQ(written.at(i).toULongLong(), c.tags->at(i));
        }
    }
}

TEST(CommunityRecordsTest, AvatarBlockDictionaries)
{
    struct Case {
        const char* name;
        qint64 flag;
        quint64 offset;
        QString ticket;
        QString md5;
        QStringList keys;
    } const cases[] = {
        {"first of several", 1, 0, QString(), QString(), {u"filesize"_s, u"flag"_s, u"photo"_s}},
        {"a middle block", 1, 307200, u"t1"_s, QString(), {u"filesize"_s, u"flag"_s, u"offset"_s, u"photo"_s, u"ticket"_s}},
        {"the last block", 0, 614400, u"t2"_s, u"0123456789abcdef0123456789abcdef"_s,
         {u"filesize"_s, u"md5"_s, u"offset"_s, u"photo"_s, u"ticket"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityAvatarInfo block;
        block.flag = c.flag;
        block.offset = c.offset;
        block.ticket = c.ticket;
        block.md5 = c.md5;
        block.fileSize = 700000;
        block.fileName = u"x.jpg"_s;
        block.imageId = 5;
        block.imageBlockData = QByteArray(10, 'j');
        const QVariantMap dictionary = block.dictionaryValue();
        EXPECT_EQ(dictionary.keys(), c.keys);
        EXPECT_EQ(dictionary.value(u"filesize"_s).toULongLong(), 700000u);
        if (c.offset != 0) {
            EXPECT_EQ(dictionary.value(u"offset"_s).toULongLong(), c.offset);
        }
    }
}

TEST(CommunityRecordsTest, AvatarAnswerAndSearchRecords)
{
    auto answer = forum::mapObject<CommunityAvatarResult>(communityJson(R"({"code": 201, "fkey": "k1", "post_max_size": 307200, "msg": "ok"})"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer.value()->respondeCode, 201);
    EXPECT_EQ(answer.value()->fileKey, u"k1"_s);
    EXPECT_EQ(answer.value()->fSize, 307200u);
    EXPECT_TRUE(answer.value()->ticket.isNull());

    auto word = forum::mapObject<HotWordInfo>(communityJson(R"({"keywords": "篮球", "hits": 1280})"));
    ASSERT_TRUE(word);
    EXPECT_EQ(word.value()->keyWord, u"篮球"_s);
    EXPECT_EQ(word.value()->hit, 1280.0);

    platform::Error error;
    auto page = CommonList::initWithListModelClass<SearchCommunityList>(
        forum::modelClass<CommunityDetailInfo>(),
        communityJson(R"({"total": 1, "list": [{"id": 5, "tags": [{"id": 1, "name": "球"}]}], "words": ["篮", "球"]})").toMap(), &error);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 1u);
    ASSERT_TRUE(page->words);
    EXPECT_EQ(*page->words, (QStringList{u"篮"_s, u"球"_s}));
    ASSERT_TRUE(page->list && page->list->size() == 1);
    auto item = zeb_modelCast<CommunityDetailInfo>(page->list->at(0));
    ASSERT_TRUE(item && item->tags);
    EXPECT_EQ(item->communityId, 5u);
}

} // namespace
