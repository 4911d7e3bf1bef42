// The settings of a one-to-one chat: rows and titles that follow the friends module's lists and
// events, confirmations that change nothing when cancelled, black list and following changed on
// the stand-in backend, and the clearing of the history told as the store answered it.
#include "ChatSendTest.h"

#include "chat/controller/PersonChatManageViewController.h"
#include "group/core/GroupInterface.h"
#include "group/view/ManageUserAvatarCollectionView.h"
#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/SettingCell.h"

#include "testsupport/FakeServices.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

using namespace chattest;
using namespace Qt::StringLiterals;

namespace person_chat_manage_test {

// A seeded user of the stand-in backend, and one it does not know.
constexpr quint64 kStudent = 100001;
constexpr quint64 kUnknown = 999999999;

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// A screen pushed by the settings, standing for another module's.
class PlaceholderScreen final : public UIViewController {};

class RecordingFriends final : public SNSInterfaceInstance {
public:
    UIViewController* createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finish) override
    {
        chooserFor.append(uid);
        chooserFinished = std::move(finish);
        return new PlaceholderScreen;
    }
    QList<quint64> chooserFor;
    std::function<void(bool)> chooserFinished;
};

class RecordingGroups final : public GroupInterface {
public:
    UIViewController* createCreateDiscussionVCWithSelectedUserCollention(const std::shared_ptr<SelectedUserCollention>& users) override
    {
        discussions.append(users);
        return new PlaceholderScreen;
    }
    QList<std::shared_ptr<SelectedUserCollention>> discussions;
};

class RecordingHomes final : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        homes.append({uid, name});
        return new PlaceholderScreen;
    }
    QList<std::pair<quint64, QString>> homes;
};

// Counts the table's reloads (each asks for the number of sections again).
class CountingSettings final : public PersonChatManageViewController {
public:
    int numberOfSectionsInTableView(UITableView* table) override
    {
        ++reloads;
        return PersonChatManageViewController::numberOfSectionsInTableView(table);
    }
    int reloads = 0;
};

class PersonChatManageTest : public ChatSendTest {
protected:
    void SetUp() override
    {
        ChatSendTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kSnsInterface, [friends = friends] { return friends; });
        registry.registerCreator(InterfaceFactory::kGroupInterface, [groups = groups] { return groups; });
        registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [homes = homes] { return homes; });
    }

    CountingSettings* open(quint64 peer)
    {
        auto* screen = ZqBaseViewController::create<CountingSettings>();
        screen->setQwUid(peer);
        navigation = new UINavigationController(screen);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        settle();
        return screen;
    }
    // Lets the queued reads, requests and their answers finish.
    void settle()
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        QCoreApplication::processEvents();
    }
    static QString titleAt(PersonChatManageViewController& screen, int section, int row)
    {
        auto* cell = dynamic_cast<SettingCell*>(screen.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
        return cell ? cell->lbCellTitle()->text() : u"<no cell>"_s;
    }
    void select(PersonChatManageViewController& screen, int section, int row)
    {
        screen.didSelectRowAtIndexPath(screen.tableView(), NSIndexPath::indexPathForRow(row, section));
    }
    // The toasts showing in any window (they go to the second window while one shows).
    static QStringList toasts()
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts << toast->text();
        return texts;
    }
    // The one confirmation on screen, checked for its texts.
    static UIAlertView* confirmation(const char* messageKey)
    {
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        EXPECT_EQ(alerts.size(), 1);
        if (alerts.size() != 1)
            return nullptr;
        EXPECT_EQ(alerts.first()->title(), text("Common_msg_Title"));
        EXPECT_EQ(alerts.first()->message(), text(messageKey));
        return alerts.first();
    }
    // Lets the alert finish appearing, taps its button and lets it go.
    void press(UIAlertView* alert, const QString& title)
    {
        advance(std::chrono::milliseconds(500));
        uikittest::pressAlertButton(alert, title);
        advance(std::chrono::milliseconds(500));
    }
    UIViewController* topScreen() const { return navigation->viewControllers().last(); }
    int relationRequests() const
    {
        return count(u"/api/blacklist/new"_s) + count(u"/api/blacklist/remove"_s) +
               count(u"/relation_api/idol/idol_uid/"_s + QString::number(kStudent));
    }

    testsupport::FakeServices services;
    std::shared_ptr<RecordingFriends> friends = std::make_shared<RecordingFriends>();
    std::shared_ptr<RecordingGroups> groups = std::make_shared<RecordingGroups>();
    std::shared_ptr<RecordingHomes> homes = std::make_shared<RecordingHomes>();
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(PersonChatManageTest, RowsFollowTheStoredRelation)
{
    struct Case {
        bool following;
        bool blocked;
        const char* followTitle;
        const char* blackListTitle;
    };
    const Case cases[] = {
        {false, false, "YbQXVwCtrlPeopleHome_btn_Title_FocusOn", "YbQXVwCtrlPeopleHome_lb_Title_AddToBackList"},
        {true, true, "YbQXVwCtrlPeopleHome_btn_Title_CancelFocus", "YbQXVwCtrlPeopleHome_lb_Title_RemoveForBackList"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.followTitle);
        friends->setFollowing(row.following ? QSet<quint64>{kStudent} : QSet<quint64>{});
        friends->setBlackList(row.blocked ? QSet<quint64>{kStudent} : QSet<quint64>{});
        PersonChatManageViewController& screen = *open(kStudent);
        EXPECT_EQ(screen.isMyFriend(), row.following);
        EXPECT_EQ(screen.isInMyBlack(), row.blocked);

        ASSERT_EQ(screen.numberOfSectionsInTableView(screen.tableView()), 4);
        const QList<int> rows{1, 1, 2, 3};
        for (int section = 0; section < 4; ++section)
            EXPECT_EQ(screen.numberOfRowsInSection(screen.tableView(), section), rows[section]);
        EXPECT_EQ(titleAt(screen, 1, 0), text("YbQXVwCtrlSettingView_cell_title_PeopleHome_Default"));
        EXPECT_EQ(titleAt(screen, 2, 0), text(row.followTitle));
        EXPECT_EQ(titleAt(screen, 2, 1), text(row.blackListTitle));
        EXPECT_EQ(titleAt(screen, 3, 0), text("ChatViewController_toolBarView_TalkRecent"));
        EXPECT_EQ(titleAt(screen, 3, 1), text("ChatViewController_toolBarView_RoamingMsg"));
        EXPECT_EQ(titleAt(screen, 3, 2), text("PersonChatManageViewController_cell_Title_ClearHistory"));
        window->setRootViewController(nullptr);
    }

    // Arrows by kind: unfolding for the relation and clearing rows, folded for the screens.
    PersonChatManageViewController& screen = *open(kStudent);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"chat_settings.png"_s).isNull());
    const std::pair<NSIndexPath, int> accessories[] = {
        {NSIndexPath::indexPathForRow(0, 1), SettingCellAccessoryFoldArrow},
        {NSIndexPath::indexPathForRow(0, 2), SettingCellAccessoryUnfoldArrow},
        {NSIndexPath::indexPathForRow(1, 2), SettingCellAccessoryUnfoldArrow},
        {NSIndexPath::indexPathForRow(0, 3), SettingCellAccessoryFoldArrow},
        {NSIndexPath::indexPathForRow(1, 3), SettingCellAccessoryFoldArrow},
        {NSIndexPath::indexPathForRow(2, 3), SettingCellAccessoryUnfoldArrow},
    };
    for (const auto& [path, kind] : accessories) {
        auto* cell = dynamic_cast<SettingCell*>(screen.tableView()->cellForRowAtIndexPath(path));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->cellAccessoryType(), kind) << path.section() << "," << path.row();
    }
    // An index path outside the table has no tag, no title and no action.
    EXPECT_EQ(PersonChatManageViewController::getTagFromIndexPath(NSIndexPath::indexPathForRow(3, 3)), 0);
    EXPECT_TRUE(screen.makeTitleWithTag(0).isEmpty());
    screen.didSelectCellWithTypeTag(0);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(PersonChatManageTest, CancellingAConfirmationChangesNothing)
{
    friends->setFollowing({kStudent});
    db.addChat(u"kept"_s, 1000, false, kStudent);
    PersonChatManageViewController& screen = *open(kStudent);
    struct Case {
        int section;
        int row;
        const char* messageKey;
        const char* cancelKey;
    };
    const Case cases[] = {
        {2, 0, "YbQXVwCtrlPeopleHome_alert_Text_SureCancelFocus", "YbQXVwCtrlPeopleHome_alert_Btn_NextTimeCancelFocus"},
        {2, 1, "PersonChatManageViewController_alert_Msg_MoveBlack", "Common_msg_Cancel"},
        {3, 2, "PersonChatManageViewController_alert_Msg_SureClearChatHistory", "Common_msg_Cancel"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.messageKey);
        select(screen, row.section, row.row);
        UIAlertView* alert = confirmation(row.messageKey);
        ASSERT_TRUE(alert);
        press(alert, text(row.cancelKey));
        settle();
    }
    EXPECT_EQ(relationRequests(), 0);
    EXPECT_TRUE(screen.isMyFriend());
    EXPECT_FALSE(screen.isInMyBlack());
    EXPECT_EQ(MsgDao::instance().getLastFrndMsgs(kStudent, 10).size(), 1);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(PersonChatManageTest, TheBlackListChangesOnTheServerAndTheRowFollows)
{
    RowEventRecorder events{SNSInterfaceInstance::kAddedToBlackListEvent, SNSInterfaceInstance::kRemovedFromBlackListEvent};
    PersonChatManageViewController& screen = *open(kStudent);

    // Adding asks first.
    select(screen, 2, 1);
    UIAlertView* alert = confirmation("PersonChatManageViewController_alert_Msg_MoveBlack");
    ASSERT_TRUE(alert);
    press(alert, text("Common_msg_Confirm"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen.isInMyBlack(); }));
    settle();
    EXPECT_EQ(count(u"/api/blacklist/new"_s), 1);
    EXPECT_EQ(titleAt(screen, 2, 1), text("YbQXVwCtrlPeopleHome_lb_Title_RemoveForBackList"));
    EXPECT_TRUE(toasts().contains(text("PersonChatManageViewController_hub_Msg_MoveBlackSucceed")));

    // Removing does not.
    select(screen, 2, 1);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen.isInMyBlack(); }));
    settle();
    EXPECT_EQ(count(u"/api/blacklist/remove"_s), 1);
    EXPECT_EQ(titleAt(screen, 2, 1), text("YbQXVwCtrlPeopleHome_lb_Title_AddToBackList"));
    EXPECT_TRUE(toasts().contains(text("PersonChatManageViewController_hub_Msg_RemoveBlackSucceed")));

    const QList<std::uint32_t> codes{SNSInterfaceInstance::kAddedToBlackListEvent, SNSInterfaceInstance::kRemovedFromBlackListEvent};
    QList<std::uint32_t> posted;
    for (const auto& event : events.events())
        posted.append(event.first);
    EXPECT_EQ(posted, codes);
}

TEST_F(PersonChatManageTest, StoppingToFollowGoesToTheServerAfterConfirming)
{
    friends->setFollowing({kStudent});
    friends->setFriends({kStudent});
    PersonChatManageViewController& screen = *open(kStudent);
    ASSERT_TRUE(screen.isMyFriend());

    select(screen, 2, 0);
    UIAlertView* alert = confirmation("YbQXVwCtrlPeopleHome_alert_Text_SureCancelFocus");
    ASSERT_TRUE(alert);
    press(alert, text("YbQXVwCtrlPeopleHome_alert_Btn_CancelFocus"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen.isMyFriend(); }));
    settle();
    EXPECT_EQ(count(u"/relation_api/idol/idol_uid/"_s + QString::number(kStudent)), 1);
    EXPECT_FALSE(friends->isFriendExist(kStudent));
    EXPECT_EQ(titleAt(screen, 2, 0), text("YbQXVwCtrlPeopleHome_btn_Title_FocusOn"));
    EXPECT_TRUE(toasts().contains(text("YbQXVwCtrlPeopleHome_hub_Msg_CancelFocusSucceed")));

    // Following again goes through the friend-group chooser, which reloads on success.
    select(screen, 2, 0);
    EXPECT_EQ(friends->chooserFor, QList<quint64>{kStudent});
    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(topScreen()), nullptr);
}

TEST_F(PersonChatManageTest, ARefusedChangeShowsTheServersTextAndKeepsTheRows)
{
    friends->setFollowing({kUnknown});
    PersonChatManageViewController& screen = *open(kUnknown);
    const int reloads = static_cast<CountingSettings&>(screen).reloads;
    struct Case {
        int row;
        const char* confirmKey;
    };
    const Case cases[] = {{0, "YbQXVwCtrlPeopleHome_alert_Btn_CancelFocus"}, {1, "Common_msg_Confirm"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.row);
        select(screen, 2, row.row);
        UIAlertView* alert = uikittest::shownAlerts().value(0);
        ASSERT_TRUE(alert);
        press(alert, text(row.confirmKey));
        ASSERT_TRUE(testsupport::waitUntil([&] { return toasts().size() > row.row; }));
    }
    settle();
    for (const QString& toast : toasts())
        EXPECT_FALSE(toast.isEmpty());
    EXPECT_TRUE(screen.isMyFriend());
    EXPECT_FALSE(screen.isInMyBlack());
    EXPECT_EQ(static_cast<CountingSettings&>(screen).reloads, reloads);
}

TEST_F(PersonChatManageTest, RelationEventsReloadOnlyOnAChange)
{
    CountingSettings& screen = *open(kStudent);
    const int reloads = screen.reloads;

    // Nothing changed: no reload, whichever event came.
    for (const std::uint32_t code : {2205u, 2206u, 2207u, 2208u})
        UiNotification::initWithCode(code, 200).postNotification();
    settle();
    EXPECT_EQ(screen.reloads, reloads);

    // Followed from another screen: the row turns to its cancel title on its own.
    friends->setFollowing({kStudent});
    UiNotification::initWithCode(2208, 200).postNotification();
    settle();
    EXPECT_GT(screen.reloads, reloads);
    EXPECT_TRUE(screen.isMyFriend());
    EXPECT_EQ(titleAt(screen, 2, 0), text("YbQXVwCtrlPeopleHome_btn_Title_CancelFocus"));
}

TEST_F(PersonChatManageTest, ClearingTheHistoryTellsWhatTheStoreDid)
{
    struct Case {
        const char* what;
        bool storeRefuses;
        const char* toastKey;
        int left;
    };
    const Case cases[] = {
        {"cleared", false, "PersonChatManageViewController_hub_Msg_ClearChatHistorySucceed", 0},
        {"the store refuses", true, "Common_msg_Failed", 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        db.addChat(u"one"_s, 1000, false, kStudent);
        db.addChat(u"two"_s, 1001, true, kStudent);
        if (row.storeRefuses) {
            ASSERT_TRUE(UserTableAccess(UserTableAccess::currentUserQueue())
                            .update(u"CREATE TRIGGER keep_msg BEFORE DELETE ON msg BEGIN SELECT RAISE(ABORT, 'kept'); END"_s, {}));
        }
        PersonChatManageViewController& screen = *open(kStudent);
        select(screen, 3, 2);
        UIAlertView* alert = confirmation("PersonChatManageViewController_alert_Msg_SureClearChatHistory");
        ASSERT_TRUE(alert);
        press(alert, text("Common_msg_Confirm"));
        const QString told = text(row.toastKey);
        ASSERT_TRUE(testsupport::waitUntil([&told] { return toasts().contains(told); }));
        EXPECT_EQ(toasts(), QStringList{told});
        EXPECT_EQ(MsgDao::instance().getLastFrndMsgs(kStudent, 10).size(), row.left);
        window->setRootViewController(nullptr);
        settle();
        advance(std::chrono::seconds(3)); // the toast goes
    }
}

TEST_F(PersonChatManageTest, TheAvatarGridShowsThePeerAndOnlyItsAddButtonActs)
{
    PersonChatManageViewController& screen = *open(kStudent);
    const SelectedUserInfoPtr peer = screen.selUserInfo();
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->uid(), kStudent);
    // The same id again keeps the selection.
    screen.setQwUid(kStudent);
    EXPECT_EQ(screen.selUserInfo(), peer);

    UITableViewCell* cell = screen.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(cell);
    auto* grid = dynamic_cast<ManageUserAvatarCollectionView*>(cell->backgroundView());
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->tiles().size(), 1);
    EXPECT_EQ(grid->tiles().first()->userInfo(), peer);
    ASSERT_TRUE(grid->addButton());
    ASSERT_FALSE(grid->addButton()->isHidden());
    EXPECT_EQ(screen.heightForRowAtIndexPath(screen.tableView(), NSIndexPath::indexPathForRow(0, 0)), 99);

    // The peer's avatar opens the peer's home page.
    uikittest::tapView(grid->tiles().first()->faceContentButton());
    EXPECT_TRUE(groups->discussions.isEmpty());
    ASSERT_EQ(homes->homes.size(), 1);
    EXPECT_EQ(homes->homes.first().first, kStudent);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    navigation->popViewControllerAnimated(false);

    uikittest::tapView(grid->addButton());
    ASSERT_EQ(groups->discussions.size(), 1);
    ASSERT_EQ(groups->discussions.first()->selectAsset().size(), 1);
    EXPECT_EQ(groups->discussions.first()->selectAsset().first()->uid(), kStudent);
    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(topScreen()), nullptr);
}

TEST_F(PersonChatManageTest, TheHomePageOpensWithOrWithoutAKnownName)
{
    PersonChatManageViewController& screen = *open(kStudent);
    select(screen, 1, 0);
    ASSERT_EQ(homes->homes.size(), 1);
    EXPECT_EQ(homes->homes.first().first, kStudent);
    EXPECT_TRUE(homes->homes.first().second.isEmpty()) << "no record in memory";
    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(topScreen()), nullptr);
}

TEST_F(PersonChatManageTest, WithoutANetworkTheRelationAndRoamingRowsDoNothing)
{
    friends->setBlackList({kStudent});
    PersonChatManageViewController& screen = *open(kStudent);
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    for (const int row : {0, 1})
        select(screen, 2, row);
    select(screen, 3, 1);
    settle();
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_TRUE(friends->chooserFor.isEmpty());
    EXPECT_EQ(relationRequests(), 0);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // Clearing needs no network: it still asks.
    select(screen, 3, 2);
    EXPECT_NE(confirmation("PersonChatManageViewController_alert_Msg_SureClearChatHistory"), nullptr);
}

} // namespace person_chat_manage_test
