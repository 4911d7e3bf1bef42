// The message-box records built from the forum's box messages.
#include "square/model/MessageBoxRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QString textOf(const STDocumentPtr& document)
{
    QString text;
    if (document) {
        for (const STElementPtr& element : document->childElements())
            text += element->text();
    }
    return text;
}

std::shared_ptr<ForumScopeInfo> scope(quint64 id, qint64 type, const QString& name)
{
    auto scope = std::make_shared<ForumScopeInfo>();
    scope->scopeId = id;
    scope->type = type;
    scope->name = name;
    return scope;
}

ForumPostInfoPtr post(quint64 id, const QString& content, quint64 time, quint64 floor, int pictures = 0)
{
    auto post = std::make_shared<ForumPostInfo>();
    post->postId = id;
    post->content = content;
    post->time = time;
    post->floorNum = floor;
    post->isMoreContent = true;
    post->scope = scope(77, 16, QStringLiteral("摄影社"));
    QList<std::shared_ptr<ForumFileInfo>> files;
    for (int i = 0; i < pictures; ++i)
        files << std::make_shared<ForumFileInfo>();
    post->files = files;
    return post;
}

std::shared_ptr<ForumReplyInfo> comment(quint64 id, const QString& content, quint64 time)
{
    auto reply = std::make_shared<ForumReplyInfo>();
    reply->replyId = id;
    reply->content = content;
    reply->time = time;
    reply->toObjectId = 500;
    reply->toFloorId = 6;
    return reply;
}

ForumUserInfo author()
{
    return ForumUserInfo{42, QStringLiteral("李雷"), 3};
}

} // namespace

TEST(MessageBoxRecords, MentionsTakeTheirItemFromThePostOrTheComment)
{
    struct Case {
        const char* name;
        qint64 type;
        quint64 messagePostId;
        QString businessId;
        QString desc;
        bool isDescMore;
        quint64 time;
        quint64 mentionType;
        quint64 floorId;
    };
    const Case cases[] = {
        {"in the post", ForumMentionInPost, 100, QStringLiteral("100"), QStringLiteral("帖子正文"), true, 1000, 0, 1},
        {"in a floor", ForumMentionInPost, 101, QStringLiteral("100"), QStringLiteral("帖子正文"), true, 1000, 1, 1},
        {"in a comment", ForumMentionInReply, 100, QStringLiteral("500"), QStringLiteral("评论正文"), false, 2000, 2, 6},
        {"unknown type", 5, 100, QString(), QString(), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForumMyReceiveMention message;
        message.type = c.type;
        message.postId = c.messagePostId;
        message.postInfo = post(100, QStringLiteral("帖子正文"), 1000, 1);
        message.replyInfo = comment(9, QStringLiteral("评论正文"), 2000);
        message.scope = scope(88, 8, QStringLiteral("篮球队"));
        message.userInfo = author();

        const auto record = MyReceiveMention::initWithForumMention(message);
        ASSERT_TRUE(record->original);
        EXPECT_EQ(record->original->businessId, c.businessId);
        EXPECT_EQ(record->original->desc, c.desc);
        EXPECT_EQ(textOf(record->original->document), c.desc);
        EXPECT_EQ(record->original->isDescMore, c.isDescMore);
        EXPECT_EQ(record->original->time, c.time);
        EXPECT_EQ(record->mentionType, c.mentionType);
        EXPECT_EQ(record->floorId, c.floorId);
        // The scope is the message's own, whatever the type.
        EXPECT_EQ(record->original->sourceName, QStringLiteral("篮球队"));
        EXPECT_EQ(record->original->sourceId, 88u);
        EXPECT_EQ(record->original->sourceType, OriginalInfo::kSourceTeam);
        ASSERT_TRUE(record->user);
        EXPECT_EQ(record->user->uid, 42u);
        EXPECT_EQ(record->user->username, QStringLiteral("李雷"));
        EXPECT_EQ(record->user->sysavatar, 3u);
    }
}

TEST(MessageBoxRecords, OnlyAMentionShowsAPicturesOnlyPostAsAPicture)
{
    const QString picturesOnly = QStringLiteral("分享图片~");
    ForumMyReceiveMention mention;
    mention.postInfo = post(1, picturesOnly, 1, 1);
    mention.postId = 1;
    EXPECT_EQ(MyReceiveMention::initWithForumMention(mention)->original->desc, QStringLiteral("[图片]"));

    ForumMyReceiveReply reply;
    reply.postInfo = post(2, QStringLiteral("好看"), 1, 2);
    reply.toPostInfo = post(1, picturesOnly, 1, 1);
    EXPECT_EQ(MyReceiveReplyAndComment::initWithForumReply(reply)->original->desc, picturesOnly);

    ForumMyReceivePraise praise;
    praise.postInfo = post(1, picturesOnly, 1, 1);
    EXPECT_EQ(MyReceivePraise::initWithForumPraise(praise)->original->desc, picturesOnly);
}

TEST(MessageBoxRecords, RepliesToAPostAndCommentsOnAReplyDescribeTheirOwnParts)
{
    ForumMyReceiveReply floor;
    floor.postInfo = post(300, QStringLiteral("我来回复"), 3000, 4, 1);
    floor.postInfo->scope = scope(12, 8, QStringLiteral("篮球队"));
    floor.toPostInfo = post(100, QStringLiteral("我的帖子"), 1000, 1, 2);
    floor.userInfo = author();
    const auto reply = MyReceiveReplyAndComment::initWithForumReply(floor);
    EXPECT_EQ(reply->contentType, MyReceiveReplyAndComment::kReplyToPost);
    EXPECT_EQ(reply->content, QStringLiteral("我来回复"));
    EXPECT_TRUE(reply->isContentMore);
    EXPECT_EQ(reply->commentId, 300u);
    EXPECT_EQ(reply->floorId, 4u);
    EXPECT_TRUE(reply->isHaveImage);
    EXPECT_EQ(textOf(reply->document), QStringLiteral("我来回复"));
    EXPECT_EQ(reply->original->businessId, QStringLiteral("100"));
    EXPECT_EQ(reply->original->time, 3000u);
    EXPECT_EQ(reply->original->sourceType, OriginalInfo::kSourceTeam);
    EXPECT_EQ(reply->original->sourceId, 12u);
    EXPECT_TRUE(reply->original->isHaveImage);
    EXPECT_EQ(textOf(reply->original->document), QStringLiteral("回复我的帖子:我的帖子"));
    EXPECT_EQ(reply->user->username, QStringLiteral("李雷"));

    // Without post information it is a comment on my reply: the comment and the floor answered.
    ForumMyReceiveReply onFloor;
    onFloor.replyInfo = comment(900, QStringLiteral("说得对"), 4000);
    onFloor.toPostInfo = post(200, QStringLiteral("我的回帖 50% 同意"), 1500, 3);
    const auto answer = MyReceiveReplyAndComment::initWithForumReply(onFloor);
    EXPECT_EQ(answer->contentType, MyReceiveReplyAndComment::kCommentOnReply);
    EXPECT_EQ(answer->content, QStringLiteral("说得对"));
    EXPECT_FALSE(answer->isContentMore);
    EXPECT_EQ(answer->commentId, 900u);
    EXPECT_EQ(answer->floorId, 3u);
    EXPECT_FALSE(answer->isHaveImage);
    EXPECT_FALSE(answer->original->isHaveImage);
    EXPECT_EQ(answer->original->time, 4000u);
    EXPECT_EQ(answer->original->sourceName, QStringLiteral("摄影社"));
    EXPECT_EQ(answer->original->sourceType, OriginalInfo::kSourceCommunity);
    EXPECT_EQ(textOf(answer->original->document), QStringLiteral("评论我的回帖:我的回帖 50% 同意"));
}

TEST(MessageBoxRecords, PraiseKeepsThePostAndThePraiseTime)
{
    ForumMyReceivePraise message;
    message.postInfo = post(std::numeric_limits<quint64>::max(), QStringLiteral("我的帖子"), 1000, 1);
    message.postTime = 7000;
    message.userInfo = author();
    const auto praise = MyReceivePraise::initWithForumPraise(message);
    // Ids above 2^63 stay unsigned.
    EXPECT_EQ(praise->original->businessId, QStringLiteral("18446744073709551615"));
    EXPECT_EQ(praise->original->time, 7000u);
    EXPECT_TRUE(praise->original->isDescMore);
    EXPECT_FALSE(praise->original->isHaveImage);
    EXPECT_EQ(textOf(praise->original->document), QStringLiteral("我的帖子"));
    EXPECT_EQ(praise->user->uid, 42u);
}

TEST(MessageBoxRecords, OnlyATeamScopeIsATeam)
{
    const std::pair<qint64, qint64> cases[] = {{8, 1}, {16, 2}, {0, 2}, {9, 2}};
    for (const auto& [scopeType, sourceType] : cases)
        EXPECT_EQ(OriginalInfo::sourceTypeOfScopeType(scopeType), sourceType) << scopeType;
}

TEST(MessageBoxRecords, MessagesMissingTheirPartsGiveEmptyItems)
{
    // A reply box item of a deleted post comes without any post: no crash, empty fields.
    const auto reply = MyReceiveReplyAndComment::initWithForumReply(ForumMyReceiveReply{});
    EXPECT_EQ(reply->contentType, MyReceiveReplyAndComment::kCommentOnReply);
    EXPECT_TRUE(reply->original->businessId.isEmpty());
    EXPECT_EQ(textOf(reply->original->document), QStringLiteral("评论我的回帖:"));
    EXPECT_EQ(reply->user->uid, 0u);

    ForumMyReceiveMention mention;
    mention.type = ForumMentionInReply;
    const auto record = MyReceiveMention::initWithForumMention(mention);
    EXPECT_TRUE(record->original->desc.isEmpty());
    EXPECT_EQ(record->original->sourceType, OriginalInfo::kSourceCommunity);

    EXPECT_TRUE(MyReceivePraise::initWithForumPraise(ForumMyReceivePraise{})->original->businessId.isEmpty());
}
