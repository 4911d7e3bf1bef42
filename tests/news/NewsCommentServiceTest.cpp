// The comment and praise operations of the news service against the stand-in backend's seeded
// news: the newest article has 23 comments and 7 praisers, the seventh article 6 comments.
#include "NewsBackendEnvironment.h"

#include "news/db/NewsCacheManager.h"

#include "square/model/PostInfo.h"

#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QSet>

#include <any>

using namespace Qt::StringLiterals;

namespace {

const QString kApi = u"/mg/api/aid/"_s;

QString commentsPath(const QString& newsId, int size)
{
    return kApi + u"posts_list/region_type/512/region_id/%1/post_type/8/size/%2"_s.arg(newsId).arg(size);
}

QString olderCommentsPath(const QString& newsId, quint64 olderThan)
{
    return kApi + u"posts_list/region_type/512/region_id/%1/post_type/8/max_ts/%2/size/10"_s.arg(newsId).arg(olderThan);
}

QString praisesPath(const QString& newsId, int size, int postType = 3)
{
    return kApi + u"praise_api_list/post_type/%1/post_id/%2/size/%3"_s.arg(postType).arg(newsId).arg(size);
}

QString withdrawPath(const QString& newsId)
{
    return kApi + u"uia_api_posts_del/atype/p/post_type/3/post_id/%1"_s.arg(newsId);
}

QString deletePath(quint64 commentId)
{
    return kApi + u"posts_delete/post_type/8/post_id/%1"_s.arg(commentId);
}

const QString kPublishPath = kApi + u"posts_post"_s;
const QString kPraisePath = kApi + u"uia_api_posts"_s;

QList<quint64> commentIds()
{
    QList<quint64> ids;
    for (const auto& comment : NewsCacheManager::instance().newsCommentArray()->getAllObjects())
        ids << comment->commentInfo->commentId;
    return ids;
}

QList<quint64> praiserIds()
{
    QList<quint64> ids;
    for (const auto& praise : NewsCacheManager::instance().newsPraiseArray()->getAllObjects())
        ids << praise->user->uid;
    return ids;
}

class NewsCommentServiceTest : public NewsBackendEnvironment {
protected:
    std::shared_ptr<NewsService> service = ZqBaseService::create<NewsService>();
    QList<qint64> reloads; // the "ReloadNews" objects, in order
    platform::ObserverToken token;

    void SetUp() override
    {
        NewsBackendEnvironment::SetUp();
        token = platform::NotificationCenter::defaultCenter().addObserver(
            NewsService::kReloadNewsNotification,
            [this](const platform::Notification& note) { reloads << std::any_cast<qint64>(note.object); });
    }

    // The articles of the main list, newest first (the list loaded into the shared cache).
    QList<NewsInfoPtr> articles()
    {
        if (NewsCacheManager::instance().newsInfoCache()->count() == 0) {
            EXPECT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
        }
        QList<NewsInfoPtr> found;
        for (const auto& item : NewsCacheManager::instance().newsInfoCache()->getAllObjects()) {
            if (item->type == NewsInfo::TypeArticle)
                found << item;
        }
        return found;
    }
    QString newestArticleId() { return articles().value(0) ? articles().value(0)->newsId : QString(); }

    // One operation, waited for: its flag when it has one, or its failure text.
    struct Outcome {
        bool done = false;
        std::optional<bool> flag;
        std::optional<QString> failure;
    };
    using Operation = std::function<void(std::function<void(std::optional<bool>)>, NewsService::FailureTextBlock)>;
    Outcome run(const Operation& operation)
    {
        auto outcome = std::make_shared<Outcome>();
        operation(
            [outcome](std::optional<bool> flag) {
                outcome->flag = flag;
                outcome->done = true;
            },
            [outcome](const QString& text) {
                outcome->failure = text;
                outcome->done = true;
            });
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome->done; }, testsupport::kBackendPatience));
        return *outcome;
    }
    Outcome newest(const QString& id)
    {
        return run([&](auto done, auto failed) { service->getNewsCommentListByID(id, [done] { done({}); }, failed); });
    }
    Outcome older(const QString& id)
    {
        return run([&](auto done, auto failed) {
            service->getNewsCommentListMoreByID(id, [done](bool more) { done(more); }, failed);
        });
    }
    Outcome publish(const QString& id, const QString& text)
    {
        return run([&](auto done, auto failed) {
            service->newsCommentCreate(id, text, UIImage(), {}, [done] { done({}); }, failed, {});
        });
    }
    Outcome praise(const QString& id, bool on)
    {
        return run([&](auto done, auto failed) {
            if (on)
                service->CommitNewsPraise(id, 3, [done] { done({}); }, failed);
            else
                service->CancelNewsPraise(id, 3, [done] { done({}); }, failed);
        });
    }
    std::shared_ptr<CommentReplyPraise> combined(const QString& id, quint64 pageSize, bool bDetail)
    {
        std::shared_ptr<CommentReplyPraise> record;
        run([&](auto done, auto failed) {
            service->getNewsPraiseAndCommentInfoByID(id, pageSize, 3, bDetail,
                                                     [&record, done](const std::shared_ptr<CommentReplyPraise>& r) {
                                                         record = r;
                                                         done({});
                                                     },
                                                     failed);
        });
        return record;
    }

    // A comment and a praise that belong to no news item, to see whether a call kept the lists.
    static void seedSharedLists()
    {
        auto comment = std::make_shared<CommentWithRecentReply>();
        comment->commentInfo = std::make_shared<CommentInfo>();
        comment->commentInfo->commentId = 1;
        NewsCacheManager::instance().newsCommentArray()->renewAllObjectsWithArray({comment});
        auto praise = std::make_shared<PraiseInfo>();
        praise->user = std::make_shared<ReplyUserInfo>();
        praise->user->uid = 1;
        NewsCacheManager::instance().newsPraiseArray()->renewAllObjectsWithArray({praise});
    }
};

} // namespace

TEST_F(NewsCommentServiceTest, TheCombinedLoadMovesBothCursorsAndReplacesTheSharedListsOnlyForTheDetail)
{
    const QString id = newestArticleId();
    ASSERT_FALSE(id.isEmpty());
    for (const bool bDetail : {false, true}) {
        SCOPED_TRACE(bDetail);
        seedSharedLists();
        service->comment_min_active = 0;
        service->newsPraise_min_active = 0;
        const auto record = combined(id, 20, bDetail);
        ASSERT_TRUE(record);
        ASSERT_TRUE(record->commentList && record->praiseList);
        EXPECT_EQ(record->commentList->total, 23u);
        EXPECT_EQ(record->commentList->list->size(), 20);
        EXPECT_EQ(record->praiseList->total, 7u);
        EXPECT_EQ(record->praiseList->list->size(), 7);
        EXPECT_NE(service->comment_min_active, 0u);
        EXPECT_NE(service->newsPraise_min_active, 0u);
        const auto firstComment = zeb_modelCast<CommentWithRecentReply>(record->commentList->list->at(0));
        ASSERT_TRUE(firstComment && firstComment->commentInfo && firstComment->commentInfo->user);
        EXPECT_FALSE(firstComment->commentInfo->content.isEmpty());
        if (bDetail) {
            EXPECT_EQ(commentIds().size(), 20);
            EXPECT_EQ(commentIds().first(), firstComment->commentInfo->commentId);
            EXPECT_EQ(praiserIds().size(), 7);
        } else {
            EXPECT_EQ(commentIds(), QList<quint64>{1});
            EXPECT_EQ(praiserIds(), QList<quint64>{1});
        }
    }
    EXPECT_EQ(count(commentsPath(id, 20)), 2);
    EXPECT_EQ(count(praisesPath(id, 10)), 2);
    EXPECT_TRUE(reloads.isEmpty());
}

TEST_F(NewsCommentServiceTest, CommentPagesChainTheirCursorAndSayMoreOnlyForAFullPage)
{
    const QString id = newestArticleId();
    ASSERT_TRUE(newest(id).done);
    EXPECT_EQ(service->totalCommentCount, 23u);
    EXPECT_EQ(commentIds().size(), 10);
    const quint64 first = service->comment_min_active;

    const Outcome second = older(id);
    EXPECT_EQ(second.flag, true) << "a page of 10";
    EXPECT_EQ(count(olderCommentsPath(id, first)), 1);
    EXPECT_LT(service->comment_min_active, first);
    EXPECT_EQ(older(id).flag, false) << "a page of 3";
    const QList<quint64> all = commentIds();
    EXPECT_EQ(all.size(), 23);
    EXPECT_EQ(QSet<quint64>(all.begin(), all.end()).size(), 23) << "no comment twice";

    // Another article of 6 comments with 13 more published: its pages are 10, then 9.
    const QString seventh = articles().value(6)->newsId;
    for (int i = 0; i < 13; ++i)
        ASSERT_FALSE(publish(seventh, u"第%1条"_s.arg(i)).failure);
    ASSERT_TRUE(newest(seventh).done);
    EXPECT_EQ(service->totalCommentCount, 19u);
    EXPECT_EQ(older(seventh).flag, false) << "a page of 9";
    EXPECT_EQ(commentIds().size(), 19);
}

TEST_F(NewsCommentServiceTest, AnEmptyNewestPageSetsTheTotalAndKeepsTheCommentsShown)
{
    const QString id = newestArticleId();
    seedSharedLists();
    QJsonObject page = emptyPage();
    page[u"total"_s] = 5;
    script(commentsPath(id, 10), 200, page);
    ASSERT_FALSE(newest(id).failure);
    EXPECT_EQ(service->totalCommentCount, 5u);
    EXPECT_EQ(commentIds(), QList<quint64>{1});
}

TEST_F(NewsCommentServiceTest, TheNewestPraisesAskForTheGivenNumberOrTenForNone)
{
    const QString id = newestArticleId();
    const struct {
        quint64 asked;
        int sent;
        qsizetype shown;
    } cases[] = {{0, 10, 7}, {3, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        seedSharedLists();
        const Outcome outcome = run([&](auto done, auto failed) {
            service->getNewsPraiseListByID(id, c.asked, 3, [done] { done({}); }, failed);
        });
        EXPECT_FALSE(outcome.failure);
        EXPECT_EQ(count(praisesPath(id, c.sent)), 1);
        EXPECT_EQ(praiserIds().size(), c.shown);
        EXPECT_NE(service->newsPraise_min_active, 0u);
    }
    // The older praises after the page of 3: the other 4, appended.
    const quint64 cursor = service->newsPraise_min_active;
    const Outcome more = run([&](auto done, auto failed) {
        service->getNewsPraiseListMoreByID(id, 3, [done] { done({}); }, failed);
    });
    EXPECT_FALSE(more.failure);
    EXPECT_EQ(count(kApi + u"praise_api_list/post_type/3/post_id/%1/max_ts/%2/size/10"_s.arg(id).arg(cursor)), 1);
    const QList<quint64> all = praiserIds();
    EXPECT_EQ(all.size(), 7);
    EXPECT_EQ(QSet<quint64>(all.begin(), all.end()).size(), 7) << "no praiser twice";
}

TEST_F(NewsCommentServiceTest, APublishedCommentGoesFirstAndADeletionPostsItsNoticeEvenForACommentNotShown)
{
    const QString id = newestArticleId();
    ASSERT_TRUE(newest(id).done);
    ASSERT_FALSE(publish(id, u"好 <b>新闻</b>"_s).failure);
    const auto mine = NewsCacheManager::instance().newsCommentArray()->objectAtIndex(0);
    EXPECT_EQ(mine->commentInfo->content, u"好 <b>新闻</b>"_s) << "the text goes unchanged";
    EXPECT_EQ(mine->commentInfo->user->uid, testsupport::kSeedTeacherUid);
    EXPECT_EQ(commentIds().size(), 11);
    EXPECT_EQ(reloads, QList<qint64>{NewsService::ReloadNewsCommentPublished});
    EXPECT_EQ(articles().value(0)->replys, 23) << "the list's count is the screens' to change";

    // Another, removed from the list before its deletion.
    ASSERT_FALSE(publish(id, u"第二条"_s).failure);
    const quint64 notShown = NewsCacheManager::instance().newsCommentArray()->objectAtIndex(0)->commentInfo->commentId;
    NewsCacheManager::instance().newsCommentArray()->removeObjectAtIndex(0);
    const QList<quint64> before = commentIds();
    const auto remove = [&](quint64 commentId) {
        return run([&](auto done, auto failed) { service->deleteNewsComment(commentId, [done] { done({}); }, failed); });
    };
    EXPECT_FALSE(remove(notShown).failure);
    EXPECT_EQ(count(deletePath(notShown)), 1);
    EXPECT_EQ(commentIds(), before);
    EXPECT_FALSE(remove(mine->commentInfo->commentId).failure);
    EXPECT_EQ(commentIds(), before.mid(1));

    using R = NewsService::ReloadNewsType;
    EXPECT_EQ(reloads, (QList<qint64>{R::ReloadNewsCommentPublished, R::ReloadNewsCommentPublished,
                                      R::ReloadNewsCommentDeleted, R::ReloadNewsCommentDeleted}));
    ASSERT_TRUE(newest(id).done);
    EXPECT_EQ(service->totalCommentCount, 23u) << "both are gone from the server";
}

TEST_F(NewsCommentServiceTest, PraiseAndWithdrawalUpdateThePraisersTheItemAndTheInFlightSet)
{
    const NewsInfoPtr item = articles().value(0);
    ASSERT_TRUE(item);
    ASSERT_FALSE(item->isPraises);
    const qint64 praises = item->praises;
    ASSERT_TRUE(run([&](auto done, auto failed) {
                    service->getNewsPraiseListByID(item->newsId, 0, 3, [done] { done({}); }, failed);
                }).done);

    // The set is filled when the request starts, before any answer can arrive.
    bool praised = false;
    service->CommitNewsPraise(item->newsId, 3, [&] { praised = true; }, {});
    EXPECT_TRUE(service->isNewsPariseOperationExecuting(item->newsId));
    EXPECT_FALSE(service->isNewsPariseOperationExecuting(articles().value(1)->newsId));
    ASSERT_TRUE(testsupport::waitUntil([&] { return praised; }, testsupport::kBackendPatience));
    EXPECT_FALSE(service->isNewsPariseOperationExecuting(item->newsId));
    EXPECT_EQ(praiserIds().value(0), testsupport::kSeedTeacherUid);
    EXPECT_EQ(praiserIds().size(), 8);
    EXPECT_TRUE(item->isPraises);
    EXPECT_EQ(item->praises, praises + 1);

    service->CancelNewsPraise(item->newsId, 3, {}, {});
    EXPECT_TRUE(service->isNewsPariseOperationExecuting(item->newsId));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !service->isNewsPariseOperationExecuting(item->newsId); },
                                       testsupport::kBackendPatience));
    EXPECT_EQ(count(withdrawPath(item->newsId)), 1);
    EXPECT_EQ(praiserIds().size(), 7);
    EXPECT_FALSE(praiserIds().contains(testsupport::kSeedTeacherUid));
    EXPECT_FALSE(item->isPraises);
    EXPECT_EQ(item->praises, praises);
    using R = NewsService::ReloadNewsType;
    EXPECT_EQ(reloads, (QList<qint64>{R::ReloadNewsPraised, R::ReloadNewsPraiseWithdrawn}));

    // Reloaded from the server: the praise is gone there too.
    ASSERT_TRUE(run([&](auto done, auto failed) {
                    service->getNewsPraiseListByID(item->newsId, 0, 3, [done] { done({}); }, failed);
                }).done);
    EXPECT_EQ(praiserIds().size(), 7);
}

TEST_F(NewsCommentServiceTest, PraiseOfAnItemOutsideTheListAndWithdrawalWithoutTheUsersPraise)
{
    const NewsInfoPtr item = articles().value(1);
    NewsCacheManager::instance().newsInfoCache()->removeAllObjects();
    seedSharedLists();
    ASSERT_FALSE(praise(item->newsId, true).failure);
    EXPECT_EQ(praiserIds(), (QList<quint64>{testsupport::kSeedTeacherUid, 1}));
    EXPECT_EQ(reloads, QList<qint64>{NewsService::ReloadNewsPraised});

    // Back in the list with a count of 0 and the user's praise no longer shown.
    item->praises = 0;
    item->isPraises = true;
    NewsCacheManager::instance().newsInfoCache()->addObject(item);
    seedSharedLists();
    ASSERT_FALSE(praise(item->newsId, false).failure);
    EXPECT_EQ(praiserIds(), QList<quint64>{1});
    EXPECT_FALSE(item->isPraises);
    EXPECT_EQ(item->praises, 0) << "a count never goes below 0";
    EXPECT_EQ(reloads.last(), NewsService::ReloadNewsPraiseWithdrawn);
}

TEST_F(NewsCommentServiceTest, EachFailureChangesNoListCountOrNotice)
{
    const NewsInfoPtr item = articles().value(0);
    const QString id = item->newsId;
    ASSERT_TRUE(combined(id, 10, true));
    const quint64 commentCursor = service->comment_min_active;
    const quint64 praiseCursor = service->newsPraise_min_active;
    service->totalCommentCount = 23;
    const QList<quint64> comments = commentIds();
    const QList<quint64> praisers = praiserIds();
    const qint64 praises = item->praises;

    const struct {
        const char* name;
        QString path;
        Operation operation;
    } cases[] = {
        {"newest comments", commentsPath(id, 10),
         [&](auto done, auto failed) { service->getNewsCommentListByID(id, [done] { done({}); }, failed); }},
        {"older comments", olderCommentsPath(id, commentCursor),
         [&](auto done, auto failed) { service->getNewsCommentListMoreByID(id, done, failed); }},
        {"newest praises", praisesPath(id, 10),
         [&](auto done, auto failed) { service->getNewsPraiseListByID(id, 0, 3, [done] { done({}); }, failed); }},
        {"older praises", kApi + u"praise_api_list/post_type/3/post_id/%1/max_ts/%2/size/10"_s.arg(id).arg(praiseCursor),
         [&](auto done, auto failed) { service->getNewsPraiseListMoreByID(id, 3, [done] { done({}); }, failed); }},
        {"publish", kPublishPath,
         [&](auto done, auto failed) {
             service->newsCommentCreate(id, u"x"_s, UIImage(), {}, [done] { done({}); }, failed, {});
         }},
        {"delete", deletePath(comments.value(0)),
         [&](auto done, auto failed) {
             service->deleteNewsComment(comments.value(0), [done] { done({}); }, failed);
         }},
        {"praise", kPraisePath,
         [&](auto done, auto failed) { service->CommitNewsPraise(id, 3, [done] { done({}); }, failed); }},
        {"withdrawal", withdrawPath(id),
         [&](auto done, auto failed) { service->CancelNewsPraise(id, 3, [done] { done({}); }, failed); }},
        {"combined, its praises", praisesPath(id, 10),
         [&](auto done, auto failed) {
             service->getNewsPraiseAndCommentInfoByID(
                 id, 10, 3, true, [done](const std::shared_ptr<CommentReplyPraise>&) { done({}); }, failed);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int asked = count(c.path);
        script(c.path, 500, QJsonObject{{u"msg"_s, u"down"_s}});
        const Outcome outcome = run(c.operation);
        ASSERT_TRUE(outcome.failure);
        EXPECT_FALSE(outcome.failure->isEmpty()) << "the user's text of the failure";
        EXPECT_EQ(count(c.path), asked + 1) << "the scripted path was the one asked";
        EXPECT_EQ(commentIds(), comments);
        EXPECT_EQ(praiserIds(), praisers);
        EXPECT_EQ(service->totalCommentCount, 23u);
        EXPECT_EQ(service->newsPraise_min_active, praiseCursor);
        EXPECT_EQ(item->praises, praises);
        EXPECT_FALSE(item->isPraises);
        EXPECT_FALSE(service->isNewsPariseOperationExecuting(id));
        EXPECT_TRUE(reloads.isEmpty());
        // The combined load keeps the cursor its comment page set; the others keep it as it was.
        if (QByteArray(c.name).startsWith("combined")) {
            EXPECT_NE(service->comment_min_active, 0u);
        } else {
            EXPECT_EQ(service->comment_min_active, commentCursor);
        }
    }
}
