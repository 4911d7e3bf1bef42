// The news comment page against the stand-in backend's seeded news (the newest article has 23
// comments and 7 praisers), driven like a finger: the first 20 comments under the praise row,
// the older ones by a pull up, answers, the bar's limit and blank texts, sending with and
// without the backend's failure.
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"

#include "news/controller/NewsCommentViewController.h"
#include "news/db/NewsCacheManager.h"
#include "news/view/NewsCommentCell.h"
#include "news/view/NewsPraiseCell.h"

#include "richtext/input/InputSquareCommentToolPanel.h"
#include "richtext/input/InputToolTextViewNode.h"
#include "square/model/PostInfo.h"
#include "ui_framework/view/GrowingTextView.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kCommentPublishPath = u"/mg/api/aid/posts_post"_s;

class NewsCommentPageTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        NewsBackendEnvironment::SetUp();
        stage = std::make_unique<NewsScreenStage>();
        auto service = ZqBaseService::create<NewsService>();
        ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
        for (const auto& item : NewsCacheManager::instance().newsInfoCache()->getAllObjects()) {
            if (item->type == NewsInfo::TypeArticle) {
                newsId = item->newsId;
                break;
            }
        }
        ASSERT_FALSE(newsId.isEmpty());
    }
    void TearDown() override
    {
        stage.reset();
        NewsBackendEnvironment::TearDown();
    }

    // The page for the newest article, loaded, above the screen it was opened from.
    void open()
    {
        page = dynamic_cast<NewsCommentViewController*>(
            NewsInterface::newsInterface()->createNewsCommentViewController(newsId, nullptr, nullptr, 7, 1));
        ASSERT_TRUE(page);
        before = new UIViewController;
        navigation = stage->showAbove(before, page);
        table = page->contentTableView();
        ASSERT_TRUE(waitFor([&] { return comments() == 20 && page->praiseArray(); }));
        stage->advance(300ms);
        bar = page->inputComponent()->newsCommentToolPanel();
    }
    // Waits in real time: the requests' time-outs run on the shared clock, which a frame-by-frame
    // advance would run out on a loaded machine.
    static bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitUntil(condition, testsupport::kBackendPatience);
    }
    int comments() { return table->numberOfRowsInSection(NewsCommentViewController::kCommentSection); }
    QString barText() { return bar->textViewNode().textView()->text(); }
    // Types the text into the bar and presses send, as the smiley board's send key does.
    void send(const QString& text)
    {
        bar->setText(text);
        bar->smileyViewOnSendMsg();
    }
    int publishes() { return count(kCommentPublishPath); }
    template<typename Cell>
    Cell* cellAt(int section, int row)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
        stage->advance(20ms);
        auto* cell = dynamic_cast<Cell*>(table->cellForRowAtIndexPath(path));
        EXPECT_TRUE(cell) << section << "/" << row;
        return cell;
    }

    std::unique_ptr<NewsScreenStage> stage;
    QString newsId;
    UIViewController* before = nullptr;         // owned by the window's navigation controller
    NewsCommentViewController* page = nullptr; // owned by the window's navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    UITableView* table = nullptr;
    InputNewsCommentToolPanel* bar = nullptr;
};

} // namespace

TEST_F(NewsCommentPageTest, ShowsThePraiseRowAndTwentyCommentsThenTheOlderOnesUntilAShortPage)
{
    open();
    EXPECT_EQ(page->navigationHeader()->centerTitleLabel()->text(), u"评论"_s);
    EXPECT_EQ(page->newsCommentArray, NewsCacheManager::instance().newsCommentArray()) << "the shared lists";
    EXPECT_EQ(page->praiseArray()->count(), 7);
    EXPECT_EQ(table->frame().bottom(), page->view()->bounds().height() - 44) << "room for the bar";

    auto* praiseRow = cellAt<NewsPraiseCell>(0, 0);
    ASSERT_TRUE(praiseRow);
    EXPECT_FALSE(praiseRow->moreButton()->isHidden());
    EXPECT_EQ(praiseRow->moreButton()->frame().left(), 224);
    auto* first = cellAt<NewsCommentCell>(1, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->commentLabel()->isHidden());
    EXPECT_EQ(first->commentInfo(), NewsCacheManager::instance().newsCommentArray()->objectAtIndex(0)->commentInfo);
    table->setContentOffset(QPointF(0, 0), false);
    stage->advance(50ms);
    uikittest::saveGalleryImage(u"news_comment_page.png"_s);

    stage->pullUp(table);
    ASSERT_TRUE(waitFor([&] { return comments() == 23; })) << comments();
    ASSERT_TRUE(stage->advanceUntil([&] { return !stage->isLoadingMore(table); }));
    EXPECT_FALSE(stage->footerOffersMore(table)) << "a page of 3 ends paging";
}

TEST_F(NewsCommentPageTest, TheHeadersBackButtonReturnsToTheScreenBefore)
{
    open();
    ASSERT_NE(page->navigationHeader()->leftButton(), nullptr);
    stage->tapBack(page);
    EXPECT_EQ(navigation->topViewController(), before);
}

TEST_F(NewsCommentPageTest, TappingACommentStartsAnAnswerInPlaceOfTheBarsText)
{
    open();
    bar->setText(u"写了一半"_s);
    const auto second = NewsCacheManager::instance().newsCommentArray()->objectAtIndex(1);
    page->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, NewsCommentViewController::kCommentSection));
    EXPECT_EQ(barText(), u"@ "_s + second->commentInfo->user->username);
    EXPECT_TRUE(bar->isTextViewEditing()) << "the keyboard opens";
    // The praise row takes no tap.
    page->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, NewsCommentViewController::kPraiseSection));
    EXPECT_EQ(barText(), u"@ "_s + second->commentInfo->user->username);
}

TEST_F(NewsCommentPageTest, TheBarSendsUpToItsWeightedLimitAndKeepsWhatItDidNotSend)
{
    open();
    const struct {
        QString text;
        int publishes;
        QString toast;
        QString left; // the bar's text afterwards
    } cases[] = {
        {u"  \n\t "_s, 0, {}, u"  \n\t "_s},
        {QString(141, u'中'), 0, u"评论字数超过140个字"_s, QString(141, u'中')},
        {QString(140, u'中'), 1, u"评论成功"_s, {}},
        {QString(280, u'a'), 1, u"评论成功"_s, {}},
    };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        send(c.text);
        sent += c.publishes;
        if (c.publishes) {
            ASSERT_TRUE(waitFor([&] { return publishes() == sent && barText().isEmpty() && comments() == 20 + sent; }));
            stage->advance(100ms);
            auto* first = cellAt<NewsCommentCell>(1, 0);
            ASSERT_TRUE(first);
            EXPECT_EQ(first->commentInfo()->content, c.text) << "the new comment stands first";
            EXPECT_FALSE(first->commentLabel()->isHidden());
            EXPECT_TRUE(cellAt<NewsCommentCell>(1, 1)->commentLabel()->isHidden());
        } else {
            stage->advance(300ms);
            EXPECT_EQ(publishes(), sent);
        }
        EXPECT_EQ(barText(), c.left);
        // The toast is shown from the main queue, and the one before may still be fading out.
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(waitFor([&] { return stage->shownToastText() == c.toast; }))
                << "shown: " << stage->shownToastText().toStdString();
        }
        stage->advance(3s);
    }
}

TEST_F(NewsCommentPageTest, AFailedSendKeepsTheTextInTheBar)
{
    open();
    script(kCommentPublishPath, 500, QJsonObject{});
    send(u"发不出去的评论"_s);
    ASSERT_TRUE(waitFor([&] { return !stage->shownToastText().isEmpty(); }));
    EXPECT_NE(stage->shownToastText(), u"评论成功"_s);
    EXPECT_EQ(barText(), u"发不出去的评论"_s);
    EXPECT_EQ(comments(), 20);
}
