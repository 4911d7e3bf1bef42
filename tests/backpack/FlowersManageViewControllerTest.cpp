// Flower management made through the backpack module's interface and driven by a finger against
// the recording item service of the flower lists: which view tab 0 shows for each stored choice,
// the right button switching it and the choice stored at once, children made on a tab's first
// visit only (opened on the message tab, only the message page), the selected tab tapped again,
// the keyboard closed at every tab change, a swipe settling on a tab with its marker, and the tab
// each factory opens on.
#include "FlowerListFixture.h"

#include "backpack/BackPackModuleInterface.h"
#include "backpack/flower/FlowerInfoListViewController.h"
#include "backpack/flower/FlowerMessageViewController.h"
#include "backpack/flower/FlowersManageViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"

#include "testsupport/TempSandbox.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITextView.h"

#include "platform/Bundle.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class FlowersManageViewControllerTest : public FlowerListFixture {
protected:
    void SetUp() override
    {
        FlowerListFixture::SetUp();
        script(kReceivedPath, 0, flowerRows(0, 3));
        script(kSentPath, 0, flowerRows(0, 2, true));
    }

    // The screen from the module's interface (opened on `tab` when given), pushed and settled.
    FlowersManageViewController* open(std::optional<int> tab = std::nullopt)
    {
        BackPackModuleInterface backpack;
        UIViewController* made = tab ? backpack.createFlowersManageViewControllerForSelecteOtherTab(*tab)
                                     : backpack.createFlowersManageViewController();
        auto* screen = dynamic_cast<FlowersManageViewController*>(made);
        EXPECT_NE(screen, nullptr);
        navigation->pushViewController(made, false);
        EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == made && settled(screen); }));
        return screen;
    }
    // No loading overlay and no list request running.
    static bool settled(FlowersManageViewController* screen)
    {
        const auto idle = [](const FlowerListPager* pager) { return !pager || !pager->hasRequest(); };
        const auto listIdle = [&](FlowerInfoListViewController* list) { return !list || idle(list->pager()); };
        return !ProgressHUDExtOverlay::instance().isLoadingShown() && listIdle(screen->receiveFlowerNewestController())
            && listIdle(screen->sendFlowerInfoController())
            && (!screen->receiveFlowerMostController() || idle(screen->receiveFlowerMostController()->pager()));
    }
    static qint64 storedChoice()
    {
        return platform::UserDefaults::standardUserDefaults().integerForKey(FlowersManageViewController::kFlowerReceiverInfoKey);
    }
    static void storeChoice(qint64 choice)
    {
        platform::UserDefaults::standardUserDefaults().setInteger(choice, FlowersManageViewController::kFlowerReceiverInfoKey);
    }
    static QString text(const char* key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key)); }
    // "ranking", "list", or "both" (neither hidden) for tab 0's views that exist.
    static QString tabZeroShows(FlowersManageViewController* screen)
    {
        const bool ranking = screen->receiveFlowerMostController() && !screen->receiveFlowerMostController()->view()->isHidden();
        const bool list = screen->receiveFlowerNewestController() && !screen->receiveFlowerNewestController()->view()->isHidden();
        return ranking && list ? u"both"_s : ranking ? u"ranking"_s : list ? u"list"_s : u"none"_s;
    }
    // The marker's left edge under tab `index`.
    static qreal markerX(int index) { return (320.0 / 3 - 6) / 2 + index * 320.0 / 3; }
    // Of each request for the received list, whether it asked the ranking's order.
    QList<bool> receivedOrders() const
    {
        QList<bool> orders;
        for (const auto& request : recorder.requestsTo(kReceivedPath))
            orders << QJsonDocument::fromJson(request.body()).object().contains(u"order"_s);
        return orders;
    }

    testsupport::TempSandbox sandbox;
};

TEST_F(FlowersManageViewControllerTest, TheFactoriesOpenOnTheFirstTabOrTheOneAsked)
{
    BackPackModuleInterface backpack;
    const struct {
        std::optional<int> tab;
        std::int64_t opens;
    } cases[] = {{std::nullopt, 0}, {2, 2}, {1, 1}, {5, 2}, {-1, 0}};
    for (const auto& c : cases) {
        std::unique_ptr<UIViewController> made(c.tab ? backpack.createFlowersManageViewControllerForSelecteOtherTab(*c.tab)
                                                     : backpack.createFlowersManageViewController());
        const auto* screen = dynamic_cast<FlowersManageViewController*>(made.get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->currentSelectedIndex(), c.opens) << c.tab.value_or(-100);
        EXPECT_FALSE(made->isViewLoaded()) << "not yet shown";
    }
}

TEST_F(FlowersManageViewControllerTest, TabZeroShowsTheStoredChoiceAndTheButtonOffersTheOther)
{
    struct Case {
        const char* name;
        std::optional<qint64> stored;
        QString shows;
        const char* buttonKey;
    } const cases[] = {
        {"a first launch", std::nullopt, u"ranking"_s, "FlowerManagerView_title_rightbtn_new"},
        {"the ranking stored", 11, u"ranking"_s, "FlowerManagerView_title_rightbtn_new"},
        {"the list stored", 10, u"list"_s, "FlowerManagerView_title_rightbtn_most"},
        {"anything else", 7, u"list"_s, "FlowerManagerView_title_rightbtn_most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(FlowersManageViewController::kFlowerReceiverInfoKey);
        if (c.stored)
            storeChoice(*c.stored);
        recorder.server.clearRequestLog();
        FlowersManageViewController* screen = open();
        EXPECT_EQ(screen->currentSelectedIndex(), 0);
        EXPECT_EQ(tabZeroShows(screen), c.shows);
        EXPECT_FALSE(screen->rightBtn()->isHidden());
        EXPECT_EQ(screen->rightBtn()->currentTitle(), text(c.buttonKey));
        EXPECT_EQ(screen->sendFlowerInfoController(), nullptr);
        EXPECT_EQ(screen->messageFlowerInfoController(), nullptr);
        ASSERT_TRUE(waitAdvancing([&] { return recorder.requestsTo(kReceivedPath).size() == 2; }));
        EXPECT_EQ(receivedOrders(), (QList<bool>{true, false})) << "both views of tab 0 load, the ranking first";
        EXPECT_EQ(screen->receiveFlowerMostController()->qwUid(), BackpackRequestRecorder::kMe);
        EXPECT_FALSE(screen->receiveFlowerMostController()->bShowTitle());
        EXPECT_EQ(screen->receiveFlowerNewestController()->qwUid(), BackpackRequestRecorder::kMe);
        navigation->popViewControllerAnimated(false);
        advance(500ms);
    }
}

TEST_F(FlowersManageViewControllerTest, TheButtonSwitchesTabZeroAndStoresTheChoiceAtOnce)
{
    script(kReceivedPath, 0, flowerRows(0, 7));
    FlowersManageViewController* screen = open();
    ASSERT_EQ(tabZeroShows(screen), u"ranking"_s);
    // The ranking's rows and their photos have come, and its header has closed.
    ASSERT_TRUE(waitAdvancing([&] {
        return screen->receiveFlowerMostController()->flowerInfoArray().size() == 7 && faceRequests() == 7
            && ImageLoader::sharedManager().runningDownloadCount() == 0
            && ImageLoader::sharedManager().waitingDownloadCount() == 0;
    }));
    advance(1s);
    uikittest::saveGalleryImage(u"flowers_manage_ranking.png"_s);
    const struct {
        QString shows;
        const char* buttonKey;
        qint64 stored;
    } steps[] = {
        {u"list"_s, "FlowerManagerView_title_rightbtn_most", 10},
        {u"ranking"_s, "FlowerManagerView_title_rightbtn_new", 11},
    };
    for (const auto& step : steps) {
        uikittest::tapView(screen->rightBtn());
        EXPECT_EQ(tabZeroShows(screen), step.shows);
        EXPECT_EQ(screen->rightBtn()->currentTitle(), text(step.buttonKey));
        EXPECT_EQ(storedChoice(), step.stored);
        EXPECT_EQ(screen->btnType(), step.stored);
    }
    advance(500ms);
    EXPECT_EQ(recorder.requestsTo(kReceivedPath).size(), 2) << "switching shows the views as they are";
}

TEST_F(FlowersManageViewControllerTest, OpenedOnTheMessageTabMakesOnlyTheMessagePage)
{
    FlowersManageViewController* screen = open(FlowersManageViewController::kMessageTab);
    EXPECT_EQ(screen->currentSelectedIndex(), 2);
    EXPECT_EQ(screen->tabBarView()->selectIndex(), 2);
    EXPECT_NE(screen->messageFlowerInfoController(), nullptr);
    EXPECT_EQ(screen->receiveFlowerMostController(), nullptr);
    EXPECT_EQ(screen->receiveFlowerNewestController(), nullptr);
    EXPECT_EQ(screen->sendFlowerInfoController(), nullptr);
    EXPECT_TRUE(screen->rightBtn()->isHidden());
    EXPECT_EQ(screen->contentScrollView()->contentOffset().x(), 640);
    EXPECT_NEAR(screen->selectImageView()->frame().x(), markerX(2), 0.01);
    EXPECT_EQ(screen->messageFlowerInfoController()->view()->frame(),
              QRectF(640, 0, 320, screen->contentScrollView()->bounds().height()));
    EXPECT_TRUE(recorder.requestsTo(kReceivedPath).isEmpty());
    uikittest::tapView(screen->tabBarView()->segmentArray().at(0));
    ASSERT_TRUE(waitAdvancing([&] { return settled(screen); }));
    advance(1s);
    EXPECT_EQ(screen->currentSelectedIndex(), 0);
    EXPECT_EQ(tabZeroShows(screen), u"ranking"_s) << "the first visit of tab 0 makes both of its views";
    EXPECT_NE(screen->receiveFlowerNewestController(), nullptr);
    EXPECT_FALSE(screen->rightBtn()->isHidden());
    EXPECT_EQ(screen->contentScrollView()->contentOffset().x(), 0);
    EXPECT_NEAR(screen->selectImageView()->frame().x(), markerX(0), 0.01);
}

TEST_F(FlowersManageViewControllerTest, TabsKeepTheirScreensAndEveryChangeClosesTheKeyboard)
{
    FlowersManageViewController* screen = open(FlowersManageViewController::kMessageTab);
    FlowerMessageViewController* messages = screen->messageFlowerInfoController();
    UITextView* thanks = messages->thankFlowerMessageSetView()->textView();
    const int tabs[] = {1, 0, 2, 1};
    for (int tab : tabs) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(thanks->becomeFirstResponder());
        uikittest::tapView(screen->tabBarView()->segmentArray().at(tab));
        EXPECT_FALSE(thanks->isFirstResponder());
        ASSERT_TRUE(waitAdvancing([&] { return settled(screen); }));
        advance(1s);
        EXPECT_EQ(screen->currentSelectedIndex(), tab);
        EXPECT_EQ(screen->rightBtn()->isHidden(), tab != 0);
    }
    EXPECT_EQ(screen->messageFlowerInfoController(), messages);
    EXPECT_EQ(recorder.requestsTo(kSentPath).size(), 1) << "a tab shown again reloads nothing";
    EXPECT_EQ(screen->childViewControllers().size(), 4);
    EXPECT_EQ(screen->sendFlowerInfoController()->flowerInfoType(), PersonFlowerList::kSentList);

    // The selected tab tapped again changes nothing.
    ASSERT_TRUE(thanks->becomeFirstResponder());
    uikittest::tapView(screen->tabBarView()->segmentArray().at(1));
    advance(1s);
    EXPECT_TRUE(thanks->isFirstResponder());
    EXPECT_EQ(screen->currentSelectedIndex(), 1);
    EXPECT_EQ(recorder.requestsTo(kSentPath).size(), 1);
}

TEST_F(FlowersManageViewControllerTest, ASwipeSettlesOnATabAndMovesTheMarker)
{
    FlowersManageViewController* screen = open(FlowersManageViewController::kMessageTab);
    // On the message page's empty foot: a finger moves the area back by most of a page.
    uikittest::drag(QPointF(40, 520), QPointF(250, 520));
    ASSERT_TRUE(waitAdvancing([&] { return screen->currentSelectedIndex() == 1 && settled(screen); }));
    advance(1s);
    EXPECT_EQ(screen->contentScrollView()->contentOffset().x(), 320) << "paging snaps to the page";
    EXPECT_EQ(screen->tabBarView()->selectIndex(), 1);
    EXPECT_NE(screen->sendFlowerInfoController(), nullptr);
    EXPECT_NEAR(screen->selectImageView()->frame().x(), markerX(1), 0.01);
}

} // namespace
