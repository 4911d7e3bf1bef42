// The friend recommendations of the seeded student against the stand-in backend: pages of 20
// asked while the user scrolls to the end until a short page, the footer's states, a failed page
// asked again, the rows following the login user's follows and opening the person's home page;
// the recommendation messages (11, "1112") acknowledged at the opening and as they arrive, and
// the newest one posted with 2103 when the screen goes. PNG: the list with a followed row.
#include "RelationBackendTest.h"

#include "sns/controller/FriendRecommendViewController.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "org/TovaneUnvOrgInterface.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "find_friend/view/FindResultTableViewCell.h"

#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"
#include "message/ChatMsg.h"
#include "message/db/MsgDao.h"
#include "message/db/MsgTable.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/RecordingAppMsgAcknowledger.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kRecommendedPath = u"/api/student/recommended"_s;

class FriendRecommendBackendTest : public RelationBackendTest {
protected:
    void SetUp() override
    {
        RelationBackendTest::SetUp();
        TovaneUnvOrgInterface::registerInterface(InterfaceFactory::factory());
        ASSERT_TRUE(std::dynamic_pointer_cast<TovaneUnvOrgInterface>(InterfaceFactory::factory().orgInterface()));
        // Made at login: the organisation's requests go through it.
        BaseOrgUpdateManager::instance()->createOrgRequestManager();
        AppMsgAcknowledger::install(acknowledger);
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        seen.addObserverExt(u"2103"_s, [this](const platform::Notification& notification) {
            if (const UiNotification* event = UiNotification::from(notification))
                seenPosts.append(event->exData().value<ChatMsgPtr>());
        });
    }
    void TearDown() override
    {
        window.reset();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        QCoreApplication::processEvents();
        seen.removeAllObservers();
        AppMsgAcknowledger::install(nullptr);
        BaseOrgUpdateManager::instance()->deleteOrgRequestManager();
        UIImage::setSearchPaths({});
        RelationBackendTest::TearDown();
    }

    // Pushes a new screen and waits for its first page.
    FriendRecommendViewController* open()
    {
        auto* screen = ZqBaseViewController::create<FriendRecommendViewController>();
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(screen->firstLoading()) << "the first page loads under the overlay";
        EXPECT_TRUE(ProgressHUDExtOverlay::instance().isLoadingShown());
        EXPECT_TRUE(waitForPage(screen));
        EXPECT_FALSE(ProgressHUDExtOverlay::instance().isLoadingShown());
        return screen;
    }
    // Pops the screen and waits until it is gone.
    void close(FriendRecommendViewController* screen)
    {
        const QPointer<FriendRecommendViewController> alive(screen);
        navigation->popToRootViewControllerAnimated(false);
        EXPECT_TRUE(testsupport::waitUntil([&alive] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return alive.isNull();
        }));
    }
    static bool waitForPage(FriendRecommendViewController* screen)
    {
        return testsupport::waitUntil([screen] { return !screen->firstLoading() && !screen->moreLoading(); });
    }
    // Scrolls to the end of the list and waits for any page that asks for.
    static void scrollToEnd(FriendRecommendViewController* screen)
    {
        UITableView* table = screen->tableView();
        table->layoutIfNeeded();
        const qreal end = std::max<qreal>(0, table->contentSize().height() - table->bounds().height());
        table->setContentOffset(QPointF(0, end));
        EXPECT_TRUE(waitForPage(screen));
        table->layoutIfNeeded();
    }
    // `count` people from `firstUid` on as a recommendation page.
    static QJsonObject page(int count, quint64 firstUid = 300000)
    {
        QJsonArray people;
        for (int i = 0; i < count; ++i) {
            const quint64 uid = firstUid + quint64(i);
            people.append(QJsonObject{{u"rfid"_s, qint64(uid)}, {u"username"_s, u"同学%1"_s.arg(uid)}, {u"flag"_s, i % 2 ? 1 : 2}});
        }
        return QJsonObject{{u"data"_s, people}};
    }
    // Requests before now are not counted by pagesAsked().
    void markRequests() { m_requestMark = server().requests().size(); }
    QStringList pagesAsked()
    {
        QStringList pages;
        for (const auto& request : server().requests().mid(m_requestMark)) {
            if (request.path() == kRecommendedPath) {
                pages.append(request.query().queryItemValue(u"page"_s));
                EXPECT_EQ(request.query().queryItemValue(u"size"_s), u"20"_s);
            }
        }
        return pages;
    }
    static FindResultTableViewCell* cellAt(FriendRecommendViewController* screen, int row)
    {
        screen->tableView()->layoutIfNeeded();
        return dynamic_cast<FindResultTableViewCell*>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    static QString footerText(FriendRecommendViewController* screen)
    {
        UIView* footer = screen->loadMoreView();
        auto* label = footer ? dynamic_cast<UILabel*>(footer->viewWithTag(FriendRecommendViewController::kLoadMoreLabelTag)) : nullptr;
        return label && !footer->isHidden() ? label->text() : QString();
    }
    // A recommendation message (or another application's) as the IM link stores it.
    static ChatMsgPtr storeMessage(quint32 appId = FriendRecommendViewController::kRecommendAppId,
                                   const QString& appCode = FriendRecommendViewController::kRecommendAppCode)
    {
        auto message = std::make_shared<ChatMsg>();
        message->type = quint32(msg_table::types::kJsonAppMsg);
        message->appId = appId;
        message->appCode = appCode;
        message->friendUid = 10000;
        message->text = u"{\"appid\":%1,\"permcode\":\"%2\",\"msgbody\":\"新的同学推荐\"}"_s.arg(appId).arg(appCode);
        message->setTime(100);
        EXPECT_TRUE(MsgDao::instance().saveChatMsg(message));
        return message;
    }
    // Posts 1903 with the message from a global queue, as the IM service's queue does.
    static void announce(const ChatMsgPtr& message)
    {
        dispatch_async_counted(platform::DispatchQueue::global(), [message] {
            UiNotification event = UiNotification::initWithCode(1903, 200);
            event.setExData(QVariant::fromValue(message));
            event.postNotification();
        });
    }

    std::shared_ptr<testsupport::RecordingAppMsgAcknowledger> acknowledger =
        std::make_shared<testsupport::RecordingAppMsgAcknowledger>();
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
    QList<ChatMsgPtr> seenPosts;
    NotificationObservers seen;
    qsizetype m_requestMark = 0;
};

TEST_F(FriendRecommendBackendTest, TheSeededStudentsRecommendationsAreFellowStudentsWithTheirReason)
{
    FriendRecommendViewController* screen = open();
    ASSERT_FALSE(screen->friendArray().isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), screen->friendArray().size());
    for (const FriendRecommendPtr& person : screen->friendArray()) {
        EXPECT_NE(person->uid, 0u);
        EXPECT_NE(person->uid, kZhangLei);
        EXPECT_FALSE(person->name.isEmpty());
        EXPECT_TRUE(person->relationship == u"同学"_s || person->relationship == u"同乡"_s) << person->relationship.toStdString();
    }
    FindResultTableViewCell* first = cellAt(screen, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uid(), screen->friendArray().at(0)->uid);
    EXPECT_EQ(first->nameLabel()->text(), screen->friendArray().at(0)->name);
    EXPECT_EQ(first->signatureLabel()->text(), screen->friendArray().at(0)->relationship);
    EXPECT_TRUE(first->isKeyWordSearchPage());
    EXPECT_EQ(first->attentionBtn()->titleForState(UIControlStateFlag::Normal), FindResultTableViewCell::kFollowTitle);
}

TEST_F(FriendRecommendBackendTest, PagesOfTwentyAreAskedAtTheEndOfTheListUntilAShortOne)
{
    QJsonObject withLoginUser = page(19);
    QJsonArray people = withLoginUser.value(u"data"_s).toArray();
    people.insert(7, QJsonObject{{u"rfid"_s, qint64(kZhangLei)}, {u"username"_s, u"张磊"_s}, {u"flag"_s, 2}});
    withLoginUser.insert(u"data"_s, people);
    struct Case {
        const char* name;
        QList<QJsonObject> pages; // answered in turn, one per page asked
        QStringList asked;
        int rows;
        bool finished;
        QString footer; // the footer's text once paging ended; "" when it is gone or hidden
    };
    const Case cases[] = {
        {"20 and 19", {page(20), page(19, 300100)}, {u"1"_s, u"2"_s}, 39, true, QString()},
        {"exactly 20", {page(20), page(0)}, {u"1"_s, u"2"_s}, 20, true, QString()},
        {"none", {page(0)}, {u"1"_s}, 0, true, u"暂无数据"_s},
        {"a reply without a list", {QJsonObject{}}, {u"1"_s}, 0, true, u"暂无数据"_s},
        // A full page counts as full with the login user dropped, but 19 rows never ask for more.
        {"20 holding the login user", {withLoginUser}, {u"1"_s}, 19, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        markRequests();
        script(kRecommendedPath, 200, c.pages.first());
        FriendRecommendViewController* screen = open();
        for (qsizetype next = 1; next < c.pages.size(); ++next) {
            EXPECT_FALSE(screen->bFinishLoadAllData());
            script(kRecommendedPath, 200, c.pages.at(next));
            scrollToEnd(screen);
        }
        scrollToEnd(screen); // nothing more is asked
        scrollToEnd(screen);
        EXPECT_EQ(pagesAsked(), c.asked);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(screen->bFinishLoadAllData(), c.finished);
        EXPECT_EQ(screen->curPage(), quint32(c.asked.size() + 1)) << "every answered page moves the counter";
        EXPECT_EQ(footerText(screen), c.footer);
        if (c.finished && c.rows > 0)
            EXPECT_FALSE(screen->tableView()->tableFooterView()) << "the footer is taken away";
        for (const FriendRecommendPtr& person : screen->friendArray())
            EXPECT_NE(person->uid, kZhangLei);
        close(screen);
    }
}

TEST_F(FriendRecommendBackendTest, TheFooterSaysLoadingWhileAPageRunsAndScrollingMeanwhileAsksNothingMore)
{
    script(kRecommendedPath, 200, page(20));
    FriendRecommendViewController* screen = open();
    control(u"/control/script"_s, QJsonObject{{u"path"_s, kRecommendedPath}, {u"status"_s, 200}, {u"body"_s, page(20, 300100)},
                                             {u"times"_s, 1}, {u"stallMs"_s, 300}});
    UITableView* table = screen->tableView();
    table->layoutIfNeeded();
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));
    ASSERT_TRUE(screen->moreLoading());
    EXPECT_EQ(footerText(screen), platform::localizedString(u"AppListViewController_lb_Loading"_s));
    table->setContentOffset(QPointF(0, table->contentOffset().y() - 10));
    table->setContentOffset(QPointF(0, table->contentOffset().y() + 10));
    ASSERT_TRUE(waitForPage(screen));
    EXPECT_EQ(pagesAsked(), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(screen->friendArray().size(), 40);
    EXPECT_TRUE(screen->loadMoreView() && screen->loadMoreView()->isHidden()) << "a full page hides the footer";
}

TEST_F(FriendRecommendBackendTest, AFailedPageShowsNoToastAndTheSamePageIsAskedAgain)
{
    script(kRecommendedPath, 500, QJsonObject{{u"msg"_s, u"服务暂不可用"_s}});
    FriendRecommendViewController* screen = open();
    EXPECT_TRUE(screen->friendArray().isEmpty()) << "a failed first page leaves an empty screen";
    EXPECT_EQ(screen->curPage(), 1u);
    EXPECT_EQ(footerText(screen), QString());
    close(screen);

    script(kRecommendedPath, 200, page(20));
    screen = open();
    script(kRecommendedPath, 500, QJsonObject{{u"msg"_s, u"服务暂不可用"_s}});
    scrollToEnd(screen);
    EXPECT_EQ(screen->curPage(), 2u);
    EXPECT_FALSE(screen->bFinishLoadAllData());
    EXPECT_EQ(ProgressHUDExtOverlay::instance().queuedToastCount(), 0) << "the organisation's errors have no display text";
    script(kRecommendedPath, 200, page(5, 300100));
    scrollToEnd(screen);
    EXPECT_EQ(pagesAsked(), (QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s}));
    EXPECT_EQ(screen->friendArray().size(), 25);
}

TEST_F(FriendRecommendBackendTest, TheFollowButtonOpensTheChooserAndTheRowFollowsTheLoginUsersFollows)
{
    script(kRecommendedPath, 200, page(6));
    FriendRecommendViewController* screen = open();
    ASSERT_TRUE(cellAt(screen, 2));
    uikittest::tapView(cellAt(screen, 2)->attentionBtn());
    QCoreApplication::processEvents();
    ASSERT_EQ(navigation->viewControllers().size(), 3) << "the chooser is pushed";
    navigation->popViewControllerAnimated(false);
    QCoreApplication::processEvents();

    SNSInterfaceInstance::notifyFollowAddedWithUid(300002);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->friendArray().at(2)->followIt);
    EXPECT_EQ(cellAt(screen, 2)->attentionBtn()->titleForState(UIControlStateFlag::Normal), FindResultTableViewCell::kFollowedTitle);
    EXPECT_FALSE(cellAt(screen, 2)->attentionBtn()->isEnabled());
    EXPECT_TRUE(testsupport::waitUntil([] { return !ProgressHUDExtOverlay::instance().loadingView()->isVisible(); }));
    uikittest::saveGalleryImage(u"sns_friend_recommend.png"_s);

    // Another user's follow changes nothing; an unfollow turns the row back.
    const QVariantList otherFollower{QVariant::fromValue<quint64>(100002), QVariant::fromValue<quint64>(300003)};
    platform::NotificationCenter::defaultCenter().post(SNSInterfaceInstance::notifyNameForUserMakeANewFollow(),
                                                       std::any(otherFollower));
    EXPECT_FALSE(screen->friendArray().at(3)->followIt);
    SNSInterfaceInstance::notifyFollowRemovedWithUid(300002);
    QCoreApplication::processEvents();
    EXPECT_EQ(cellAt(screen, 2)->attentionBtn()->titleForState(UIControlStateFlag::Normal), FindResultTableViewCell::kFollowTitle);
    EXPECT_TRUE(cellAt(screen, 2)->attentionBtn()->isEnabled());
}

TEST_F(FriendRecommendBackendTest, TheRowAndTheAvatarOpenThePersonsHomePage)
{
    PersonalHomeInterfaceInstance::registerInterface(InterfaceFactory::factory());
    script(kRecommendedPath, 200, page(3));
    FriendRecommendViewController* screen = open();
    const auto opened = [&](const std::function<void()>& touch) {
        touch();
        QCoreApplication::processEvents();
        const bool pushed = navigation->viewControllers().size() == 3 && navigation->topViewController() != screen;
        navigation->popToViewController(screen, false);
        QCoreApplication::processEvents();
        return pushed;
    };
    EXPECT_TRUE(opened([&] { screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(1, 0)); }));
    EXPECT_TRUE(opened([&] { uikittest::tapView(cellAt(screen, 2)->avaterView()); }));
}

TEST_F(FriendRecommendBackendTest, StoredMessagesAreAcknowledgedAtTheOpeningAndALiveOneAtOnceAndPostedOnClosing)
{
    storeMessage();
    const ChatMsgPtr newestStored = storeMessage();
    FriendRecommendViewController* screen = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->lastMsg() != nullptr; }));
    EXPECT_EQ(acknowledger->acks(), (QStringList{u"all 11/1112"_s}));
    EXPECT_EQ(screen->lastMsg()->dbId, newestStored->dbId);

    announce(storeMessage(45, u"5060"_s)); // another application's message is not the screen's
    const ChatMsgPtr live = storeMessage();
    announce(live);
    ASSERT_TRUE(testsupport::waitUntil([&] { return acknowledger->acks().size() == 2; }));
    EXPECT_EQ(acknowledger->acks().last(), u"%1 11/1112"_s.arg(live->dbId));
    EXPECT_EQ(screen->lastMsg(), live);
    EXPECT_EQ(screen->friendArray().size(), screen->tableView()->numberOfRowsInSection(0)) << "the list is not reloaded";

    EXPECT_TRUE(seenPosts.isEmpty());
    close(screen);
    ASSERT_EQ(seenPosts.size(), 1);
    EXPECT_EQ(seenPosts.first(), live);
}

TEST_F(FriendRecommendBackendTest, WithoutStoredMessagesClosingPostsNothingAndALatePageFindsNoScreen)
{
    control(u"/control/script"_s, QJsonObject{{u"path"_s, kRecommendedPath}, {u"status"_s, 200}, {u"body"_s, page(20)},
                                             {u"times"_s, 1}, {u"stallMs"_s, 300}});
    auto* screen = ZqBaseViewController::create<FriendRecommendViewController>();
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(screen->firstLoading());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !acknowledger->acks().isEmpty(); }));
    close(screen);
    EXPECT_FALSE(ProgressHUDExtOverlay::instance().isLoadingShown()) << "the overlay goes with the screen";
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience));
    QCoreApplication::processEvents();
    EXPECT_EQ(acknowledger->acks(), (QStringList{u"all 11/1112"_s}));
    EXPECT_TRUE(seenPosts.isEmpty());
    EXPECT_EQ(pagesAsked(), (QStringList{u"1"_s}));
}

} // namespace
