// My fans driven like a finger against a scripted friends interface: pages of 10 until a short
// or empty one turns the footer to no-more, failed first and later pages, the follow button
// opening the chooser and following the login user's follows and unfollows, the sex icon of a
// reused cell, and a closed screen cancelling its page; PNGs empty and filled.
#include "RelationScreensTest.h"

#include "sns/controller/MyFansCompleteViewController.h"
#include "sns/service/FansService.h"
#include "sns/view/fans/MyFansCell.h"

#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

using namespace Qt::StringLiterals;

namespace {

class MyFansScreenTest : public RelationScreensTest {
protected:
    MyFansCompleteViewController* open()
    {
        auto* screen = ZqBaseViewController::create<MyFansCompleteViewController>();
        push(screen);
        return screen;
    }
    static qint64 footerFlag(MyFansCompleteViewController* screen)
    {
        ZqRefreshControl* footer = zq_loadMoreControl(screen->contentTableView());
        auto* look = footer ? dynamic_cast<ZqRefreshLoadMoreContentView*>(footer->containView()) : nullptr;
        return look ? look->loadMoreFlag() : -1;
    }
    static MyFansCell* cellAt(MyFansCompleteViewController* screen, int row)
    {
        return dynamic_cast<MyFansCell*>(screen->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    int last() const { return int(relations->requests.size()) - 1; }
};

TEST_F(MyFansScreenTest, PagesOfTenUntilAShortOrEmptyPageTurnTheFooterToNoMore)
{
    struct Case {
        int total;
        QList<std::uint64_t> asked;
    };
    for (const Case& c : {Case{25, {1, 2, 3}}, Case{10, {1, 2}}}) {
        SCOPED_TRACE(c.total);
        relations->requests.clear();
        MyFansCompleteViewController* screen = open();
        ASSERT_EQ(relations->requests.size(), 1) << "the first page is asked while the screen is made";
        EXPECT_EQ(relations->requests[0].uid, kZhangLei);
        EXPECT_EQ(screen->emptyLabel()->text(), MyFansCompleteViewController::kLoadingText);
        int given = 0;
        for (int answered = 0; answered < relations->requests.size(); ++answered) {
            EXPECT_EQ(relations->requests[answered].size, 10u);
            const int size = std::min(10, c.total - given);
            given += size;
            screen->loadMoreData(); // a pull-up while the page runs asks nothing more
            answerPage(answered, size);
            EXPECT_EQ(footerFlag(screen), size == 10 ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                                     : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
            if (size == 10)
                screen->loadMoreData();
        }
        EXPECT_EQ(pagesAsked(), c.asked);
        EXPECT_EQ(screen->contentTableView()->numberOfRowsInSection(0), c.total);
        EXPECT_TRUE(screen->emptyView()->isHidden());
        if (c.total == 25)
            uikittest::saveGalleryImage(u"sns_my_fans_filled.png"_s);
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(MyFansScreenTest, NoFansShowTheEmptyText)
{
    MyFansCompleteViewController* screen = open();
    answerPage(0, 0);
    EXPECT_FALSE(screen->emptyView()->isHidden());
    EXPECT_TRUE(screen->loadingImageView()->isHidden());
    EXPECT_EQ(screen->emptyLabel()->text(), MyFansCompleteViewController::kNoFansText);
    uikittest::saveGalleryImage(u"sns_my_fans_empty.png"_s);
}

TEST_F(MyFansScreenTest, AFailedFirstPageSaysSoInTheEmptyViewAndALaterOneAsksTheSamePageAgain)
{
    MyFansCompleteViewController* screen = open();
    answerFailure(0, u"网络不给力"_s);
    EXPECT_EQ(screen->emptyLabel()->text(), MyFansCompleteViewController::kFailedText);
    EXPECT_EQ(screen->service()->start(), 1u);

    screen->loadMoreData();
    answerPage(last(), 10);
    screen->loadMoreData();
    answerFailure(last(), u"网络不给力"_s);
    HUDPanelView* hud = ProgressHUDEx::findHud();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->detailsLabelText(), MyFansCompleteViewController::kFailedText);
    EXPECT_EQ(screen->contentTableView()->numberOfRowsInSection(0), 10) << "the rows stay";
    screen->loadMoreData();
    EXPECT_EQ(pagesAsked(), (QList<std::uint64_t>{1, 1, 2, 2}));
}

TEST_F(MyFansScreenTest, TheFollowButtonOpensTheChooserAndTheRowFollowsTheLoginUsersFollows)
{
    MyFansCompleteViewController* screen = open();
    auto fan = std::make_shared<YbQXPeopleFans>();
    fan->_id = 300001;
    fan->name = u"王芳"_s;
    auto followed = std::make_shared<YbQXPeopleFans>(*fan);
    followed->_id = 300002;
    followed->followIt = true;
    answerPeople(0, {fan, followed});
    ASSERT_TRUE(cellAt(screen, 1));
    EXPECT_EQ(cellAt(screen, 1)->attentionBtn()->titleForState(UIControlStateFlag::Normal), MyFansCell::kFollowedTitle);
    EXPECT_FALSE(cellAt(screen, 1)->attentionBtn()->isEnabled());
    ASSERT_TRUE(cellAt(screen, 0));
    EXPECT_EQ(cellAt(screen, 0)->attentionBtn()->titleForState(UIControlStateFlag::Normal), MyFansCell::kFollowTitle);

    uikittest::tapView(cellAt(screen, 0)->attentionBtn());
    settle();
    EXPECT_EQ(relations->choosers, (QList<quint64>{300001}));
    EXPECT_EQ(navigation->viewControllers().size(), 3) << "the chooser is pushed";
    navigation->popViewControllerAnimated(false);
    settle();

    SNSInterfaceInstance::notifyFollowAddedWithUid(300001);
    settle();
    EXPECT_EQ(cellAt(screen, 0)->attentionBtn()->titleForState(UIControlStateFlag::Normal), MyFansCell::kFollowedTitle);
    EXPECT_FALSE(cellAt(screen, 0)->attentionBtn()->isEnabled());
    SNSInterfaceInstance::notifyFollowRemovedWithUid(300002);
    SNSInterfaceInstance::notifyFollowRemovedWithUid(999999); // nobody listed: nothing
    settle();
    EXPECT_EQ(cellAt(screen, 1)->attentionBtn()->titleForState(UIControlStateFlag::Normal), MyFansCell::kFollowTitle);
    EXPECT_TRUE(cellAt(screen, 1)->attentionBtn()->isEnabled());
}

TEST_F(MyFansScreenTest, ASexIconGoesWithAReusedCell)
{
    auto* cell = ZqBaseTableViewCell::create<MyFansCell>(UITableViewCellStyle::Default, u"MyFansCell"_s);
    std::unique_ptr<MyFansCell> owned(cell);
    cell->setSexType(2);
    EXPECT_FALSE(cell->sexImageView()->image().isNull());
    cell->setSexType(7);
    EXPECT_FALSE(cell->sexImageView()->image().isNull()) << "an unknown value leaves the icon";
    cell->setSexType(0);
    EXPECT_TRUE(cell->sexImageView()->image().isNull());
}

TEST_F(MyFansScreenTest, AClosedScreenCancelsItsPage)
{
    QPointer<MyFansCompleteViewController> screen = open();
    navigation->popToRootViewControllerAnimated(false);
    settle();
    ASSERT_FALSE(screen);
    EXPECT_TRUE(relations->requests[0].operation->isCancelled());
}

} // namespace
