// The detail page against a recording server: its own detail cache, the card on top with its read
// count, the list section by kind, paging by a drag, the switch, an empty answer, "ReloadWeibo",
// the scroll to the comments, a refresh while a comment page runs, and the maker every card uses.
#include "WeiboDetailPageSupport.h"

#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/StatsWeibo.h"
#include "weibo/view/WeiboDeatilCommentCell.h"
#include "weibo/view/WeiboDetailPraiseCell.h"
#include "weibo/view/WeiboEmptyCell.h"
#include "weibo/view/WeiboSectionHeaderView.h"

#include "platform/NotificationCenter.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Page = WeiboDetailViewController;

TEST_F(WeiboDetailPageTest, ThePageWorksOnACacheOfItsOwnFromItsMakingToItsEnd)
{
    served->comments = 2;
    const auto listed = listedTopic();
    const qsizetype before = CurWeiboInfo::instance().arrAllTopicDetail.value_or(QList<TopicDetailCachePtr>()).size();
    openPage(listed);
    const auto& stack = *CurWeiboInfo::instance().arrAllTopicDetail;
    ASSERT_EQ(stack.size(), before + 1);
    EXPECT_EQ(stack.last(), page->detailCache());
    EXPECT_EQ(stack.last()->topicDetail, page->weiboTopic()) << "the cache shows the page's own copy";
    EXPECT_NE(page->weiboTopic(), listed) << "a copy, not the listed topic";
    EXPECT_EQ(page->detailCache()->arrWeiboReply.size(), 2);

    // A second page of another topic above changes none of this page's rows.
    WeiboSourceInterface::setWeiboDetail(weibo_cards::topic({{u"tid"_s, 99}}));
    EXPECT_EQ(CurWeiboInfo::instance().detailCacheWithTid(kTid), page->detailCache());
    WeiboSourceInterface::cleanWeiboDetail();

    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    EXPECT_EQ(CurWeiboInfo::instance().arrAllTopicDetail->size(), before) << "popped with the page";
}

TEST_F(WeiboDetailPageTest, OpeningCountsAReadAndShowsTheServersReadCountAfterARefresh)
{
    served->comments = 1;
    openPage(listedTopic({{u"glances"_s, 0}}));
    EXPECT_GE(page->weiboTopic()->glances, 1) << "the read of this opening";
    EXPECT_EQ(requestsTo(u"/topic_api/tallys/tids/11"_s), 0) << "only a refresh asks for the read count";

    struct Case {
        const char* name;
        QJsonDocument tallys;
        qint64 glances;
    } const cases[] = {
        {"an array's first entry", QJsonDocument(QJsonArray{QJsonObject{{u"glances"_s, 42}}}), 42},
        {"a dictionary is no array", QJsonDocument(QJsonObject{{u"glances"_s, 7}}), 42},
        {"a null count", QJsonDocument(QJsonArray{QJsonObject{{u"glances"_s, QJsonValue::Null}}}), 42},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        served->tallys = row.tallys;
        const int asked = requestsTo(u"/topic_api/tallys/tids/11"_s);
        page->ntrqGetWeiboDetail(page->weiboTopic(), true);
        ASSERT_TRUE(advanceUntil([&] { return requestsTo(u"/topic_api/tallys/tids/11"_s) > asked && !page->ntrqGlancesCount(); }));
        EXPECT_EQ(page->weiboTopic()->glances, row.glances);
    }
}

TEST_F(WeiboDetailPageTest, AForwardCountsAReadOfItsRootAndDrawsItsForwardCard)
{
    served->comments = 1;
    StatsWeibo::createSingleton();
    const auto forward = weibo_cards::forward(weibo_cards::topicDictionary({{u"tid"_s, 5}}), {{u"tid"_s, 11}});
    openPage(forward);
    EXPECT_TRUE(page->weiboTopic()->rootTopic);
    EXPECT_EQ(StatsWeibo::getSingleton()->bufferedReadCount(), 2) << "the forward and its root";
    UITableViewCell* card = page->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->reuseIdentifier(), u"ForwardTextWeiboCell"_s);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    StatsWeibo::destroySingleton();
}

TEST_F(WeiboDetailPageTest, TheListSectionShowsRowsByKind)
{
    struct Case {
        const char* name;
        int forwards;
        int comments;
        Page::ListKind kind;
        int rows;
        QString cell; // the first row's identifier
    } const cases[] = {
        {"no forwards: the empty row", 0, 0, Page::Forwards, 1, u"emptyCell"_s},
        {"forwards counted, not in: no row", 3, 0, Page::Forwards, 0, QString()},
        {"no comments: the empty row", 0, 0, Page::Comments, 1, u"emptyCell"_s},
        {"comments", 0, 2, Page::Comments, 2, u"commentCell"_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        served->forwards = row.forwards;
        served->comments = row.comments;
        openPage(listedTopic());
        if (row.kind == Page::Forwards) {
            // The forward page is held back: only the counts are in.
            page->detailCache()->arrweiboTopic.clear();
            page->didChangeForwardCategoryAction();
            ASSERT_TRUE(advanceUntil([&] { return page->haveLoaded(Page::Forwards); }));
            page->detailCache()->arrweiboTopic.clear();
            page->weiboTopic()->forwards = row.forwards;
            page->mainTableView()->reloadData();
        }
        EXPECT_EQ(listRows(), row.rows);
        if (row.rows > 0) {
            UITableViewCell* first = page->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
            ASSERT_TRUE(first);
            EXPECT_EQ(first->reuseIdentifier(), row.cell);
        }
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    }
}

TEST_F(WeiboDetailPageTest, TwentyFiveCommentsComeAsTwentyAndFiveByADragPastTheEnd)
{
    served->comments = 25;
    openPage(listedTopic());
    EXPECT_EQ(listRows(), 20);
    dragPastEnd(15);
    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(requestsTo(u"/reply_api/replylist/tid/11/page_size/20/id_max/981"_s), 0) << "15 points are not past the end";

    dragPastEnd(16);
    ASSERT_TRUE(advanceUntil([&] { return listRows() == 25; }));
    EXPECT_EQ(requestsTo(u"/reply_api/replylist/tid/11/page_size/20/id_max/981"_s), 1) << "below the last id shown";
    dragPastEnd(16);
    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(requestsTo(u"/reply_api/replylist/tid/11/page_size/20/id_max/976"_s), 0) << "all 25 are in";
    const auto* header = page->weiboSectionHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->commentLabel()->accessibleDescription(), u"25"_s);
}

TEST_F(WeiboDetailPageTest, AShortListPagesOnAnUpwardDragOfMoreThanFifteenPoints)
{
    served->comments = 21;
    openPage(listedTopic());
    page->detailCache()->arrWeiboReply = page->detailCache()->arrWeiboReply.mid(0, 1);
    UITableView* table = page->mainTableView();
    table->reloadData();
    table->layoutIfNeeded();
    ASSERT_LT(table->contentSize().height(), table->frame().height());
    page->scrollViewWillBeginDragging(table);
    table->setContentOffset(QPointF(0, 16), false);
    page->scrollViewDidEndDragging(table, false);
    ASSERT_TRUE(advanceUntil([&] { return requestsTo(u"/reply_api/replylist/tid/11/page_size/20/id_max/1000"_s) == 1; }));
}

TEST_F(WeiboDetailPageTest, ForwardsAndPraisersLoadOnceOnTheirFirstSwitch)
{
    served->comments = 1;
    served->forwards = 25;
    served->praisers = 3;
    openPage(listedTopic());
    EXPECT_EQ(requestsTo(u"/topic_api/repolist/tid/11/page_size/20"_s), 0);

    page->didChangeForwardCategoryAction();
    ASSERT_TRUE(advanceUntil([&] { return listRows() == 20; }));
    EXPECT_EQ(page->currentSelectType(), Page::Forwards);
    dragPastEnd(16);
    ASSERT_TRUE(advanceUntil([&] { return listRows() == 25; }));
    page->mainTableView()->setContentOffset(QPointF(0, 0), false);
    page->mainTableView()->layoutIfNeeded();
    advance(std::chrono::milliseconds(500)); // the section's reload animation ends
    uikittest::saveGalleryImage(u"weibo_detail_forwards.png"_s);

    page->didChangePraiseCategoryAction();
    ASSERT_TRUE(advanceUntil([&] { return listRows() == 3; }));
    page->mainTableView()->setContentOffset(QPointF(0, 0), false);
    page->mainTableView()->layoutIfNeeded();
    UITableViewCell* praiser = page->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
    ASSERT_TRUE(dynamic_cast<WeiboDetailPraiseCell*>(praiser));
    EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(page->mainTableView(), NSIndexPath::indexPathForRow(0, 1)), 60);
    advance(std::chrono::milliseconds(500)); // the section's reload animation ends
    uikittest::saveGalleryImage(u"weibo_detail_praisers.png"_s);

    page->didChangeForwardCategoryAction();
    page->didChangePraiseCategoryAction();
    page->didChangeCommentCategoryAction();
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo(u"/topic_api/repolist/tid/11/page_size/20"_s), 1);
    EXPECT_EQ(requestsTo(u"/praise_api/praisors/tid/11/page_size/20"_s), 1);
    EXPECT_EQ(requestsTo(u"/reply_api/replylist/tid/11/page_size/20"_s), 1) << "comments loaded once, at opening";
}

TEST_F(WeiboDetailPageTest, AnEmptyAnswerSetsTheCountOfItsKindToZero)
{
    served->comments = 0;
    served->praisers = 0;
    openPage(listedTopic({{u"replys"_s, 4}, {u"praises"_s, 9}}));
    EXPECT_EQ(page->weiboTopic()->replys, 0);
    page->didChangePraiseCategoryAction();
    ASSERT_TRUE(advanceUntil([&] { return page->haveLoaded(Page::Praisers); }));
    EXPECT_EQ(page->weiboTopic()->praises, 0);
    ASSERT_TRUE(page->weiboSectionHeaderView());
    EXPECT_EQ(page->weiboSectionHeaderView()->praiseLabel()->accessibleDescription(), u"0"_s);
    advance(std::chrono::milliseconds(500)); // the section's reload animation ends
    uikittest::saveGalleryImage(u"weibo_detail_empty_praisers.png"_s);
    page->didChangeCommentCategoryAction();
    page->mainTableView()->layoutIfNeeded();
    advance(std::chrono::milliseconds(500)); // the section's reload animation ends
    uikittest::saveGalleryImage(u"weibo_detail_empty_comments.png"_s);
    page->didChangeForwardCategoryAction();
    ASSERT_TRUE(advanceUntil([&] { return page->haveLoaded(Page::Forwards); }));
    advance(std::chrono::milliseconds(500)); // the section's reload animation ends
    uikittest::saveGalleryImage(u"weibo_detail_empty_forwards.png"_s);
}

TEST_F(WeiboDetailPageTest, ReloadWeiboWithoutObjectFetchesTheListsWhoseCountsGrew)
{
    served->comments = 2;
    served->forwards = 1;
    openPage(listedTopic());
    const int comments = requestsTo(u"/reply_api/replylist/tid/11/page_size/20"_s);

    // A topic's deletion elsewhere posts with an object: the page stays as it is.
    page->weiboTopic()->replys = 5;
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification, std::any(true));
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo(u"/reply_api/replylist/tid/11/page_size/20"_s), comments);

    served->comments = 3;
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification);
    ASSERT_TRUE(advanceUntil([&] { return requestsTo(u"/reply_api/replylist/tid/11/page_size/20"_s) == comments + 1; }));
    ASSERT_TRUE(advanceUntil([&] { return page->detailCache()->arrWeiboReply.size() == 3; }));
    EXPECT_TRUE(advanceUntil([&] { return requestsTo(u"/topic_api/repolist/tid/11/page_size/20"_s) == 1; }))
        << "one forward counted, none loaded";
}

TEST_F(WeiboDetailPageTest, TheCommentsOpeningScrollsToTheFirstCommentOnce)
{
    served->comments = 3;
    served->forwards = 0;
    const QString longText = QString(u"很长的一段微博正文。"_s).repeated(60);
    openPage(listedTopic({{u"content"_s, longText}}), true);
    UITableView* table = page->mainTableView();
    ASSERT_TRUE(advanceUntil([&] { return !page->needScrollToShowComments(); }));
    advance(std::chrono::milliseconds(500));
    const double commentsTop = table->rectForSection(1).top();
    EXPECT_NEAR(table->contentOffset().y(), std::min(commentsTop, table->contentSize().height() - table->frame().height()), 1);
    EXPECT_GT(table->contentOffset().y(), 0);

    table->setContentOffset(QPointF(0, 0), false);
    page->ntrqCommentsOp(true);
    ASSERT_TRUE(advanceUntil([&] { return !page->isListLoading(Page::Comments); }));
    advance(std::chrono::milliseconds(500));
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 0) << "only once";

    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    openPage(listedTopic({{u"content"_s, longText}}), false);
    advance(std::chrono::milliseconds(500));
    EXPECT_DOUBLE_EQ(page->mainTableView()->contentOffset().y(), 0) << "the plain opening never scrolls";
}

TEST_F(WeiboDetailPageTest, ARefreshDuringACommentPageEndsQuietly)
{
    served->comments = 2;
    openPage(listedTopic());
    served->commentDelay = std::chrono::seconds(5);
    served->comments = 3;
    page->ntrqCommentsOp(true);
    ASSERT_TRUE(page->isListLoading(Page::Comments));
    const int details = requestsTo(u"/topic_api/topic/tid/11"_s, "GET");
    page->ntrqGetWeiboDetail(page->weiboTopic(), true);
    ASSERT_TRUE(advanceUntil([&] { return requestsTo(u"/topic_api/topic/tid/11"_s, "GET") > details && page->weiboTopic()->replys == 3; }));
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo(u"/topic_api/tallys/tids/11"_s), 0) << "no read count while the comments load";
    EXPECT_EQ(listRows(), 2) << "section 1 waits for the page on its way";
    served->commentDelay = std::chrono::milliseconds(0);
    ASSERT_TRUE(advanceUntil([&] { return listRows() == 3; }));
}

TEST_F(WeiboDetailPageTest, EveryCardAndCommentButtonOpensThePageThroughTheMaker)
{
    // The module installs the maker when it registers.
    served->comments = 1;
    UIViewController* made = WeiboScreens::shared().detailPage(listedTopic(), true);
    auto* detail = dynamic_cast<WeiboDetailViewController*>(made);
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->needScrollToShowComments());
    delete made;
    EXPECT_FALSE(WeiboScreens::shared().detailPage(nullptr, false));
}

TEST_F(WeiboDetailPageTest, ThePageWithTextFourPicturesAndComments)
{
    served->comments = 4;
    served->praisers = 2;
    openPage(listedTopic({{u"content"_s, u"周末去爬山，#春游# 风景很好 @王芳 一起吧"_s}, {u"image"_s, weibo_cards::pictures(4)}}));
    advance(std::chrono::milliseconds(500));
    advance(std::chrono::milliseconds(500)); // the section's reload animation ends
    uikittest::saveGalleryImage(u"weibo_detail_page.png"_s);
    EXPECT_EQ(listRows(), 4);
    const auto* header = page->weiboSectionHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->praiseLabel()->accessibleDescription(), u"2"_s);
}
