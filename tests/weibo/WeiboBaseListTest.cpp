// The microblog's list base screen driven offscreen with a list of its own: the footer's
// states, the load-more drag on short and long lists, a pull during a request, the pull without
// network and the empty-list tip.
#include "WeiboCardSupport.h"

#include "weibo/controller/BaseWeiboViewController.h"
#include "weibo/handler/TextWeiboCellHandler.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "platform/Bundle.h"
#include "platform/Services.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/Wait.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace weibo_cards;

namespace {

// A list that records its loads and lets the test answer them.
class RecordingList : public BaseWeiboViewController {
public:
    using BaseWeiboViewController::BaseWeiboViewController;

    int defaultLoads = 0;
    QList<quint64> pageRequests; // the cursor of each
    QList<YbQXEntpWeiboV2TopicPtr> topics;

    void createNoWeiboTipView() override
    {
        auto* tip = new UIImageView(QRectF(40, 300, 240, 100));
        tableView()->addSubview(tip);
        setNoWeiboTipView(tip);
    }
    // Rows of text cards, so that a dozen fill more than the table.
    void creatWeiboCellHeadler() override
    {
        auto text = std::make_shared<TextWeiboCellHandler>();
        text->setSuccessor(std::make_shared<BaseWeiboCellHandler>());
        setCellHandler(text);
    }
    void triggerDefaultTopicWork() override { ++defaultLoads; }
    void forgetRequest() { setHoWeiboTopic(nullptr); }
    void triggerTopicWork() override
    {
        pageRequests << weiboMaxTid();
        setHoWeiboTopic(HTTPRequestOperation::create(HTTPRequest()));
    }
    // The running request answered with `count` topics.
    void answer(int count)
    {
        setHoWeiboTopic(nullptr);
        for (int i = 0; i < count; ++i)
            topics << topic({{u"tid"_s, 100 + topics.size()}});
        tableView()->reloadData();
        showOrHideNoWeiboTipView();
        if (bReLoading())
            doneLoadingTableViewData();
    }

protected:
    qsizetype entryCount() const override { return topics.size(); }
    QVariant entryAt(qsizetype row) const override { return QVariant::fromValue(topics.at(row)); }
    void clearEntries() override { topics.clear(); }
};

class WeiboBaseListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = std::make_unique<WeiboCardStage>();
        platform::Services::setReachability(reachability);
        parent = ZqBaseViewController::create<ZqBaseViewController>();
        stage->window->setRootViewController(parent);
        list = new RecordingList(QRectF(0, 0, 320, 400), parent);
        parent->addChildViewController(list);
        parent->view()->addSubview(list->view());
    }
    void TearDown() override
    {
        stage.reset();
        platform::Services::setReachability(nullptr);
    }
    void advance(std::chrono::milliseconds duration) { stage->clock->advance(duration); }
    // A drag that starts at `from` and ends at `to` (content offsets).
    void drag(double from, double to)
    {
        UITableView* table = list->tableView();
        table->setContentOffset(QPointF(0, from));
        list->scrollViewWillBeginDragging(table);
        table->setContentOffset(QPointF(0, to));
        list->scrollViewDidEndDragging(table, false);
    }

    std::unique_ptr<WeiboCardStage> stage;
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    ZqBaseViewController* parent = nullptr; // owned by the window
    RecordingList* list = nullptr;          // owned by the parent
};

} // namespace

TEST_F(WeiboBaseListTest, TheFooterShowsItsFiveStates)
{
    struct Row {
        qint32 state;
        double height;
        QString text;
    };
    const QList<Row> rows{{1, 0, {}}, {2, 45, u"上拉，加载更多"_s}, {5, 45, u"已经到底了～"_s}, {4, 45, u"加载中..."_s}, {3, 45, u"加载中..."_s}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        list->refreshFooterView(row.state);
        EXPECT_EQ(list->footerView()->getFooterViewState(), row.state);
        EXPECT_DOUBLE_EQ(list->footerView()->frame().height(), row.height);
        if (!row.text.isEmpty())
            EXPECT_EQ(list->footerView()->titleLable()->text(), row.text);
    }
    // State 4 shows the stored list at once; state 3 asks for a page a moment later.
    EXPECT_EQ(list->defaultLoads, 1);
    EXPECT_TRUE(list->pageRequests.isEmpty());
    advance(std::chrono::milliseconds(150));
    EXPECT_EQ(list->pageRequests, QList<quint64>{0});
}

TEST_F(WeiboBaseListTest, ADragPastTheEndLoadsTheNextPageFromMoreThanFivePoints)
{
    struct Row {
        QString name;
        int topics;
        double pulled; // points past the start (short list) or past the end (long list)
        bool loads;
    };
    const QList<Row> rows{{u"short list, 5"_s, 1, 5, false},
                          {u"short list, 6"_s, 1, 6, true},
                          {u"long list, 5"_s, 12, 5, false},
                          {u"long list, 6"_s, 12, 6, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        list->topics.clear();
        list->answer(row.topics);
        list->refreshFooterView(RefreshFooterView::StatePullToLoad);
        UITableView* table = list->tableView();
        table->layoutIfNeeded();
        const double contentHeight = table->contentSize().height();
        const double frameHeight = table->frame().height();
        ASSERT_EQ(contentHeight >= frameHeight, row.topics > 1);
        const double start = contentHeight >= frameHeight ? contentHeight - frameHeight : 0;
        list->pageRequests.clear();
        drag(start, start + row.pulled);
        advance(std::chrono::milliseconds(150));
        EXPECT_EQ(list->pageRequests.size(), row.loads ? 1 : 0);
        EXPECT_EQ(list->footerView()->getFooterViewState(), row.loads ? RefreshFooterView::StateLoadingMore : RefreshFooterView::StatePullToLoad);
        list->forgetRequest();
    }
    // Hidden, at the end or loading, the footer asks for nothing.
    for (qint32 state : {qint32(RefreshFooterView::StateNone), qint32(RefreshFooterView::StateAtEnd)}) {
        list->refreshFooterView(state);
        list->pageRequests.clear();
        drag(0, 500);
        advance(std::chrono::milliseconds(150));
        EXPECT_TRUE(list->pageRequests.isEmpty());
    }
}

TEST_F(WeiboBaseListTest, APullDuringARequestSendsNothingAndEndsWithIt)
{
    list->answer(3);
    list->refreshFooterView(RefreshFooterView::StateLoadingMore);
    advance(std::chrono::milliseconds(150));
    ASSERT_EQ(list->pageRequests.size(), 1);

    list->zqRefreshTableHeaderDidTriggerRefresh(nullptr);
    advance(std::chrono::milliseconds(150));
    EXPECT_EQ(list->pageRequests.size(), 1) << "no second request";
    EXPECT_TRUE(list->bReLoading());
    list->answer(2);
    EXPECT_FALSE(list->bReLoading()) << "the running request's answer ends the refresh";

    // A pull with nothing running asks for the newest page, whatever the cursor was.
    list->zqRefreshTableHeaderDidTriggerRefresh(nullptr);
    advance(std::chrono::milliseconds(150));
    ASSERT_EQ(list->pageRequests.size(), 2);
    EXPECT_EQ(list->pageRequests.last(), 0u);
    EXPECT_EQ(list->footerView()->getFooterViewState(), RefreshFooterView::StateNone);

    // A cancelled request no longer counts as running.
    list->answer(0);
    list->triggerTopicWork();
    list->hoWeiboTopic()->cancel();
    list->reloadTableViewDataSource();
    EXPECT_EQ(list->pageRequests.size(), 4);
}

TEST_F(WeiboBaseListTest, APullWithoutNetworkShowsTheToastAndKeepsTheList)
{
    list->answer(3);
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    list->reloadTableViewDataSource();
    EXPECT_FALSE(list->bReLoading());
    EXPECT_TRUE(list->pageRequests.isEmpty());
    EXPECT_EQ(list->topics.size(), 3);
    EXPECT_EQ(stage->shownNoticeTexts(), QStringList{platform::localizedString(u"Common_msg_Network_DisConnect"_s)});
}

TEST_F(WeiboBaseListTest, TheTipShowsUnderTheHeaderWhileTheListIsEmpty)
{
    list->resetNoWeiboTipViewFrame();
    list->showOrHideNoWeiboTipView();
    EXPECT_FALSE(list->noWeiboTipView()->isHidden());
    EXPECT_DOUBLE_EQ(list->noWeiboTipView()->frame().top(), 0);

    list->setHeaderView(new UIView(QRectF(0, 0, 320, 55)));
    list->refreshHeaderView();
    EXPECT_DOUBLE_EQ(list->noWeiboTipView()->frame().top(), 55);
    EXPECT_EQ(list->noWeiboTipView()->frame().size(), QSizeF(240, 100));

    list->answer(1);
    EXPECT_TRUE(list->noWeiboTipView()->isHidden());
}
