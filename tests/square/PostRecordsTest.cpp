// The post, comment and reply records built from the forum's records and pages, their
// documents, and their JSON forms.
#include "square/model/ReplyInfo.h"

#include "square/service/LifeSquareCommonAction.h"

#include "platform/Bundle.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PostRecordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    static void TearDownTestSuite() { platform::Bundle::setMainResourcePath({}); }
};

QString joinedText(const STDocumentPtr& document)
{
    QString text;
    for (const STElementPtr& element : document->childElements())
        text += element->text();
    return text;
}

ForumPostInfoPtr forumPost(quint64 id, double heat = 0, int files = 0)
{
    auto post = std::make_shared<ForumPostInfo>();
    post->postId = id;
    post->rootId = 7;
    post->floorNum = 3;
    post->content = u"第%1帖"_s.arg(id);
    post->heat = heat;
    post->atUserIds = u"12,34"_s;
    post->user = ForumUserInfo{100001, u"张磊"_s, 3};
    if (files >= 0) {
        QList<std::shared_ptr<ForumFileInfo>> list;
        for (int i = 0; i < files; ++i) {
            auto file = std::make_shared<ForumFileInfo>();
            file->fileId = 10001 + quint64(i);
            list << file;
        }
        post->files = list;
    }
    return post;
}

std::shared_ptr<ForumReplyInfo> forumReply(quint64 id, quint64 uid, const QString& name, const QString& content)
{
    auto reply = std::make_shared<ForumReplyInfo>();
    reply->replyId = id;
    reply->content = content;
    reply->time = 1'700'000'000'000;
    reply->floorId = 5;
    reply->toObjectId = 300;
    reply->user = ForumUserInfo{uid, name, 2};
    return reply;
}

} // namespace

TEST_F(PostRecordsTest, ScopeKindsHeatAndFilesOfPostsInEveryPage)
{
    struct Case {
        qint64 forumScope;
        qint64 scopeType;
    } const scopes[] = {{8, ScopeInfo::TypeTeam}, {16, ScopeInfo::TypeCommunity}, {5, ScopeInfo::TypeCommunity}};
    for (const Case& c : scopes) {
        ForumPostInfo post = *forumPost(1);
        post.scope = std::make_shared<ForumScopeInfo>();
        post.scope->type = c.forumScope;
        EXPECT_EQ(PostInfo::initWithForumPost(post)->scope->type, c.scopeType) << c.forumScope;
    }

    // Heat 3.9 is activity 3 in the community and own pages, and stays 3.9 in the hot pages.
    ForumPostInfoPtr hot = forumPost(1, 3.9, 2);
    hot->postArr = QList<ForumPostInfoPtr>{forumPost(11), nullptr, forumPost(12)};
    ForumPostList scopePage;
    scopePage.total = 30;
    scopePage.count = 2;
    scopePage.minTimestamp = 100;
    scopePage.maxTimestamp = 200;
    scopePage.postArr = QList<ForumPostInfoPtr>{hot, forumPost(2, 0, -1)};
    const auto list = PostList::initWithForumPostList(scopePage);
    ASSERT_EQ(list->posts.size(), 2);
    EXPECT_EQ(list->minActive, 100u);
    EXPECT_EQ(list->maxActive, 200u);
    EXPECT_EQ(list->total, 30u);
    EXPECT_EQ(list->posts[0]->active, 3u);
    EXPECT_EQ(list->posts[0]->postInfo->imageURLs.size(), 2);
    ASSERT_EQ(list->posts[0]->comments.size(), 2) << "an empty floor is left out";
    EXPECT_EQ(list->posts[0]->comments[1]->commentId, 12u);
    EXPECT_TRUE(list->posts[1]->postInfo->imageURLs.isEmpty()) << "no files, an empty list";

    ForumBasePostList<ForumPostInfo> basePage;
    basePage.total = 12;
    basePage.count = 1;
    basePage.posts = {hot};
    const auto mine = MyReportPostList::initWithForumPostList(basePage);
    ASSERT_EQ(mine->posts.size(), 1);
    EXPECT_EQ(mine->posts[0]->active, 3u);
    EXPECT_EQ(mine->total, 12u);
    const auto communityHot = HotPostList::initWithForumBasePostList(basePage);
    EXPECT_EQ(communityHot->posts[0]->heat, 3.9);
    EXPECT_EQ(communityHot->ghostVersion, 0u);

    ForumHotPostList hotPage;
    hotPage.total = 25;
    hotPage.count = 1;
    hotPage.ghostVersion = 4;
    hotPage.latestVersion = 5;
    hotPage.posts = QList<ForumPostInfoPtr>{hot};
    const auto hots = HotPostList::initWithForumHotPostList(hotPage);
    ASSERT_EQ(hots->posts.size(), 1);
    EXPECT_EQ(hots->posts[0]->heat, 3.9);
    EXPECT_EQ(hots->posts[0]->comments.size(), 2);
    EXPECT_EQ(hots->ghostVersion, 4u);
    EXPECT_EQ(hots->latestVersion, 5u);

    ForumMySubscibePostList subscribed;
    subscribed.minActive = 40;
    subscribed.maxActive = 90;
    auto item = std::make_shared<ForumMySubscibePost>();
    item->active = 77;
    item->postInfo = hot;
    subscribed.posts = QList<std::shared_ptr<ForumMySubscibePost>>{item, std::make_shared<ForumMySubscibePost>()};
    const auto rss = PostList::initWithForumMySubscibePostList(subscribed);
    ASSERT_EQ(rss->posts.size(), 1) << "an item without its post is left out";
    EXPECT_EQ(rss->posts[0]->active, 77u);
    EXPECT_EQ(rss->minActive, 40u);
    EXPECT_EQ(rss->maxActive, 90u);
}

TEST_F(PostRecordsTest, CommentsFromFloorsAndFromReplies)
{
    ForumPostInfoPtr floor = forumPost(500, 0, 1);
    floor->isMoreContent = true;
    floor->article = u"长≪文≫"_s;
    floor->replyNum = 4;
    floor->replyArr = QList<std::shared_ptr<ForumReplyInfo>>{forumReply(901, 42, u"Lee"_s, u"ok"_s)};
    for (const auto& comment : {CommentInfo::initWithForumPost(*floor), CommentInfo::initWithForumPostDetail(*floor)}) {
        EXPECT_EQ(comment->commentId, 500u);
        EXPECT_EQ(comment->content, u"长《文》"_s);
        EXPECT_EQ(comment->businessId, u"7"_s);
        EXPECT_EQ(comment->businessType, 0);
        EXPECT_EQ(comment->offset, 3u);
        EXPECT_EQ(comment->user->username, u"张磊"_s);
        ASSERT_TRUE(comment->imageURLs);
        EXPECT_EQ(comment->imageURLs->size(), 1);
        EXPECT_EQ(comment->atUsers, u"12,34"_s);
    }
    EXPECT_TRUE(CommentInfo::initWithForumPost(*forumPost(1, 0, 0))->imageURLs->isEmpty());

    const auto fromReply = CommentInfo::initWithForumReplyInfo(*forumReply(901, 42, u"Lee"_s, u"≪ok≫"_s));
    EXPECT_EQ(fromReply->commentId, 901u);
    EXPECT_EQ(fromReply->content, u"《ok》"_s);
    EXPECT_EQ(fromReply->businessId, u"300"_s);
    EXPECT_EQ(fromReply->offset, 5u);
    EXPECT_FALSE(fromReply->imageURLs) << "no picture list at all";
    EXPECT_TRUE(fromReply->atUsers.isEmpty());

    const auto withReplies = CommentWithRecentReply::initWithForumPostInfo(*floor);
    EXPECT_EQ(withReplies->replyTotal, 4u);
    ASSERT_EQ(withReplies->replies.size(), 1);
    EXPECT_EQ(withReplies->replies[0]->commentId, 500u) << "the floor's id, not the forum's target";
    EXPECT_EQ(withReplies->replies[0]->businessId, u"7"_s);
    const auto replyAsComment = CommentWithRecentReply::initWithForumReplyInfo(*forumReply(902, 1, u"A"_s, u"x"_s));
    EXPECT_EQ(replyAsComment->commentInfo->commentId, 902u);
    EXPECT_TRUE(replyAsComment->replies.isEmpty());
    EXPECT_EQ(replyAsComment->replyTotal, 0u);
}

TEST_F(PostRecordsTest, AReplyShowsItsAuthorAsAMentionThenTheTextAndTheGreyTime)
{
    const auto reply = ReplyInfo::initWithForumReplyInfo(*forumReply(901, 42, u"Lee"_s, u"ok"_s));
    EXPECT_EQ(reply->replyId, 901u);
    EXPECT_EQ(reply->commentId, 300u);
    EXPECT_EQ(reply->user->uid, 42u);
    EXPECT_TRUE(reply->businessId.isNull()) << "the owning comment sets it";
    const QList<STElementPtr>& elements = reply->document->childElements();
    ASSERT_EQ(elements.size(), 3);
    ASSERT_EQ(elements[0]->kind(), STElement::Kind::AtFriend);
    EXPECT_EQ(std::static_pointer_cast<STAtFriendElement>(elements[0])->friendId, u"42"_s);
    EXPECT_EQ(elements[0]->text(), u"Lee"_s) << "no at sign in reply rows";
    EXPECT_EQ(elements[1]->text(), u":ok  "_s);
    EXPECT_EQ(elements[2]->text(), LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(reply->time)));
    const auto& time = elements[2]->subElementAttributes();
    ASSERT_TRUE(time && time->size() == 1);
    EXPECT_EQ(time->first()->textColor, QColor(ReplyInfo::kTimeColor));
    EXPECT_EQ(time->first()->range.length, elements[2]->text().size());

    EXPECT_EQ(Reply::initWithForumReplyInfo(*forumReply(901, 42, u"Lee"_s, u"≪书≫"_s))->replyInfo->content, u"《书》"_s);
}

TEST_F(PostRecordsTest, DocumentsFollowTheTextAfterTheBookTitleMarks)
{
    ForumPostInfo forum = *forumPost(1);
    forum.content = u"读≪围城≫[小猫]"_s;
    const auto post = PostInfo::initWithForumPost(forum);
    const STDocumentPtr first = post->document();
    EXPECT_EQ(joinedText(first).left(5), u"读《围城》"_s) << "parsed from the replaced text";
    EXPECT_EQ(first->childElements().last()->kind(), STElement::Kind::Face);
    post->setArticle(post->article);
    EXPECT_EQ(post->document(), first) << "the same text keeps its document";
    post->setArticle(u"新"_s);
    EXPECT_NE(post->document(), first);
    EXPECT_EQ(joinedText(post->document()), u"新"_s);
    auto own = std::make_shared<STDocument>();
    post->setDocument(own);
    EXPECT_EQ(post->document(), own);

    const auto comment = CommentInfo::initWithForumPost(forum);
    EXPECT_EQ(joinedText(comment->document()).left(5), u"读《围城》"_s);
}

TEST_F(PostRecordsTest, JSONFormsRoundTripWithoutDocumentOrFrame)
{
    ForumPostInfo forum = *forumPost(10, 0, 2);
    forum.content = u"<M 9>@王刚</M> 好"_s;
    forum.scope = std::make_shared<ForumScopeInfo>();
    forum.scope->type = 8;
    forum.scope->scopeId = 4;
    const auto post = PostInfo::initWithForumPost(forum);
    QVariantMap json = post->JSONDictionary();
    EXPECT_EQ(json.value(u"document"_s), QVariant(u""_s));
    json[u"document"_s] = u"<M 1>@stored</M>"_s; // whatever is stored, the document comes from "article"
    const auto read = forum::mapObject<PostInfo>(QJsonDocument::fromVariant(json).toVariant());
    ASSERT_TRUE(read);
    const auto& back = read.value();
    EXPECT_EQ(back->JSONDictionary(), post->JSONDictionary());
    EXPECT_EQ(back->imageURLs, post->imageURLs);
    ASSERT_EQ(back->document()->childElements().size(), 2);
    EXPECT_EQ(std::static_pointer_cast<STAtFriendElement>(back->document()->childElements()[0])->friendId, u"9"_s);

    auto comment = CommentInfo::initWithForumPost(forum);
    comment->mcFrame = std::shared_ptr<STFrame>();
    const QVariantMap commentJSON = comment->JSONDictionary();
    EXPECT_EQ(commentJSON.value(u"mcFrame"_s), QVariant(u""_s));
    const auto commentBack = forum::mapObject<CommentInfo>(QJsonDocument::fromVariant(commentJSON).toVariant());
    ASSERT_TRUE(commentBack);
    EXPECT_FALSE(commentBack.value()->mcFrame);
    EXPECT_EQ(commentBack.value()->JSONDictionary(), commentJSON);
    EXPECT_EQ(commentBack.value()->document()->childElements().size(), 2);

    const auto fromReply = CommentInfo::initWithForumReplyInfo(*forumReply(1, 2, u"A"_s, u"x"_s));
    const auto replyBack = forum::mapObject<CommentInfo>(QJsonDocument::fromVariant(fromReply->JSONDictionary()).toVariant());
    ASSERT_TRUE(replyBack);
    EXPECT_FALSE(replyBack.value()->imageURLs) << "no picture list stays none";

    HotPost hot;
    hot.heat = 3.9;
    hot.post = post;
    const auto hotBack = forum::mapObject<HotPost>(QJsonDocument::fromVariant(hot.JSONDictionary()).toVariant());
    ASSERT_TRUE(hotBack);
    EXPECT_EQ(hotBack.value()->heat, 3.9);
    EXPECT_EQ(hotBack.value()->post->postId, 10u);
}

TEST_F(PostRecordsTest, CommentAndReplyPagesSkipWhatTheyCannotShow)
{
    ForumList<ForumPostInfo> floors;
    floors.total = 12;
    floors.count = 3; // the server's number, whatever is left out
    floors.maxTs = 900;
    floors.minTs = 100;
    floors.data = {forumPost(1), nullptr, forumPost(2)};
    const auto comments = CommentList::initWithForumList(floors);
    EXPECT_EQ(comments->count, 3u);
    EXPECT_EQ(comments->total, 12u);
    EXPECT_EQ(comments->maxActive, 900u);
    EXPECT_EQ(comments->minActive, 100u);
    ASSERT_EQ(comments->comments.size(), 2);
    EXPECT_EQ(comments->comments[1]->commentInfo->commentId, 2u);

    ForumList<ForumReplyInfo> replies;
    replies.count = 2;
    replies.maxTs = 50;
    replies.minTs = 20;
    replies.data = {forumReply(1, 2, u"A"_s, u"x"_s), nullptr};
    EXPECT_EQ(CommentList::initWithForumList(replies)->comments.size(), 1);
    const auto replyPage = ReplyList::initWithForumList(replies);
    EXPECT_EQ(replyPage->count, 2u);
    EXPECT_EQ(replyPage->maxActive, 50u);
    EXPECT_EQ(replyPage->minActive, 20u);
    ASSERT_EQ(replyPage->replies().size(), 1);
    EXPECT_EQ(replyPage->replies()[0]->active, 0u);
    EXPECT_EQ(replyPage->replies()[0]->replyInfo->replyId, 1u);
}

TEST_F(PostRecordsTest, ACommentPageFromJSONReadsItsCommentsAsTheClassNamed)
{
    platform::Error error;
    const QVariantMap good = QJsonDocument::fromJson(R"({"count": 2, "total": 9, "minActive": 1, "maxActive": 5,
        "comments": [{"active": 5, "replyTotal": 1, "commentInfo": {"commentId": 77, "content": "hi"},
                      "replies": [{"replyId": 3, "content": "yo", "user": {"uid": 42, "username": "Lee"}}]},
                     "not a comment"]})")
                                 .toVariant()
                                 .toMap();
    const auto page = CommentList::initWithCommentsModelClass<CommentWithRecentReply>(good, &error);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->modelClassForComments);
    EXPECT_EQ(page->total, 9u);
    ASSERT_EQ(page->comments.size(), 1);
    EXPECT_EQ(page->comments[0]->commentInfo->commentId, 77u);
    ASSERT_EQ(page->comments[0]->replies.size(), 1);
    EXPECT_EQ(page->comments[0]->replies[0]->user->username, u"Lee"_s);

    const QVariantMap refused{{u"count"_s, u"many"_s}};
    EXPECT_FALSE(CommentList::initWithCommentsModelClass<CommentWithRecentReply>(refused, &error));
    EXPECT_NE(error.code, 0);
}
