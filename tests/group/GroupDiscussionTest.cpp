// Starting a discussion against the stand-in backend: the strip that starts with a chat's peer,
// the 19-pick limit, the dated default name and its suffix, the name checks, the create request
// (picks, then the login user), and the login answer that opens the discussion's chat.
#include "GroupBackend.h"
#include "GroupScreenEnvironment.h"

#include "group/GroupInterfaceInstance.h"
#include "group/controller/AddDiscussionMemberViewController.h"
#include "group/controller/CreateDiscussionViewController.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoRequestNet.h"

#include "org/view/SelectedUserAvatarView.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace group_discussion_test {

using namespace Qt::StringLiterals;

constexpr quint64 kStaff = 200010;

SelectedUserInfoPtr person(quint64 uid)
{
    return std::make_shared<SelectedUserInfo>(uid);
}

class GroupDiscussionTest : public GroupScreenEnvironment {
protected:
    void SetUp() override
    {
        GroupScreenEnvironment::SetUp();
        ASSERT_TRUE(backend.started());
        ASSERT_TRUE(backend.signIn(u"T2010@1001"_s, u"tv200010"_s, kStaff));
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kStaff;
        me->strUserName = u"王老师"_s;
        CurUserInfo::instance().setDetailUserInfo(me);
        GroupInfoRequestNet::instance().createNetRequestmanager();
        // The list is announced on the thread that stored it; the test reads it on the main one.
        observers.addObserverExt(u"2633"_s, [this](const platform::Notification& note) {
            if (const UiNotification* event = UiNotification::from(note)) {
                const auto groups = event->exData().value<QList<GroupInfoPtr>>();
                platform::DispatchQueue::main()->async([this, groups] { listEvents.append(groups); });
            }
        });
    }
    void TearDown() override
    {
        observers.removeAllObservers();
        settle();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        CurUserInfo::instance().setDetailUserInfo(nullptr);
        GroupScreenEnvironment::TearDown();
    }

    // A discussion of two colleagues and the staff member, created over REST: its gid, 0 when the
    // server did not create it.
    quint32 createDiscussion(const QString& name)
    {
        const auto created = offMain(
            [name] { return GroupInfoRequestNet::instance().createDiscussionGroup(name, {200011, 200012, kStaff}); });
        EXPECT_TRUE(created && created->dwRetCode() == 201);
        return created && created->dwRetCode() == 201 ? created->extendObject().value<GroupInfoPtr>()->dwGid : 0;
    }
    CreateDiscussionViewController* open(const SelectedUserCollentionPtr& selection = nullptr)
    {
        const auto groups = GroupInterface::singleton();
        EXPECT_TRUE(groups);
        auto* screen = dynamic_cast<CreateDiscussionViewController*>(
            groups->createCreateDiscussionVCWithSelectedUserCollention(selection));
        EXPECT_TRUE(screen);
        push(screen);
        return screen;
    }
    static QString sharedMessage()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    template<typename Screen>
    static QString ownMessage(Screen* screen)
    {
        HUDPanelView* hud = screen->proHUD();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    template<typename Screen>
    static void pick(Screen* screen, std::initializer_list<quint64> uids)
    {
        for (const quint64 uid : uids)
            EXPECT_FALSE(screen->isSelectedBeforeSelectOneUser(person(uid))) << uid;
    }
    static void name(CreateDiscussionViewController* screen, const QString& text)
    {
        QVariantMap answer{{u"tag"_s, 0}, {u"clickIndex"_s, 0}, {u"strMsg"_s, text}};
        screen->alertCallBack(answer);
    }
    static void post2650(std::int64_t status, quint64 gid)
    {
        UiNotification event = UiNotification::initWithCode(2650, status);
        event.setExData(QString::number(gid));
        event.postNotification();
    }
    // The REST client blocks on the network, so it is called on a global queue.
    std::shared_ptr<RequestResult> offMain(std::function<std::shared_ptr<RequestResult>()> call)
    {
        auto answer = std::make_shared<std::shared_ptr<RequestResult>>();
        auto done = std::make_shared<std::atomic<bool>>(false);
        dispatch_async_counted(platform::DispatchQueue::global(), [call, answer, done] {
            *answer = call();
            done->store(true);
        });
        EXPECT_TRUE(waitFor([&] { return done->load(); }));
        return done->load() ? *answer : nullptr;
    }
    QString defaultPrefix() const
    {
        const QDate today = clock->now().toLocalTime().date();
        return platform::format(groupText("AddrBookForSelectViewController_Common_DiscussName"), u"王老师"_s,
                                today.month(), today.day());
    }

    GroupBackend backend{true};
    NotificationObservers observers;
    QList<QList<GroupInfoPtr>> listEvents;
};

TEST_F(GroupDiscussionTest, OpenedWithAChatsPeerTheStripStartsWithItAndOnePickOpensThatChat)
{
    CreateDiscussionViewController* screen = open(SelectedUserCollention::initWithDidSelected({person(200011)}));
    EXPECT_EQ(screen->selectType(), 0);
    EXPECT_EQ(screen->currentViewController(), screen->friendListForSelectViewController());
    ASSERT_EQ(screen->selectUserCollectionView()->collention()->count(), 1);
    EXPECT_TRUE(screen->isSelected(person(200011)));
    uikittest::tapView(screen->selectUserCollectionView()->btnComplete());
    ASSERT_TRUE(waitFor([&] { return topScreen()->title() == u"chat 200011"_s; }));
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(GroupDiscussionTest, NineteenPicksFitAndATwentiethIsRefused)
{
    CreateDiscussionViewController* screen = open();
    EXPECT_EQ(screen->selectUserCollectionView()->collention()->count(), 0);
    for (quint64 uid = 300001; uid <= 300019; ++uid)
        pick(screen, {uid});
    EXPECT_TRUE(screen->isSelectedBeforeSelectOneUser(person(300020))) << "refused: shown unchecked";
    EXPECT_EQ(sharedMessage(), groupText("AddrBookForSelectViewController_showHUD_progress_limit"));
    EXPECT_EQ(screen->selectUserCollectionView()->collention()->count(), 19);
    EXPECT_FALSE(screen->isSelected(person(300020)));
    // A picked row tapped again leaves the strip, and makes room.
    EXPECT_TRUE(screen->isSelectedBeforeSelectOneUser(person(300005)));
    EXPECT_FALSE(screen->isSelected(person(300005)));
    pick(screen, {300020});
    EXPECT_EQ(screen->selectUserCollectionView()->collention()->count(), 19);

    // Nothing picked: a hint and nothing else.
    CreateDiscussionViewController* empty = open();
    empty->didClickConfirmBtn(empty->selectUserCollectionView()->collention());
    EXPECT_EQ(sharedMessage(), groupText("AddrBookForSelectViewController_Common_hud_Msg_NoSelectFriend"));
    EXPECT_EQ(topScreen(), empty);
}

TEST_F(GroupDiscussionTest, TheDefaultNameIsDatedAndCountsTheStoredDiscussionsOfThatName)
{
    const QString prefix = defaultPrefix();
    EXPECT_TRUE(prefix.contains(u"王老师"_s));
    EXPECT_EQ(CreateDiscussionViewController::getDiscussionName(), prefix);
    addGroup(91001, 3842, prefix);
    addGroup(91002, 3842, prefix + u"-2"_s);
    addGroup(91003, 2, prefix); // a group, not a discussion
    EXPECT_EQ(CreateDiscussionViewController::getDiscussionName(), prefix + u"-3"_s);
}

TEST_F(GroupDiscussionTest, TheNameIsTrimmedAndHeldTo18Characters)
{
    CreateDiscussionViewController* screen = open();
    pick(screen, {200011, 200012});
    const std::pair<QString, QString> refused[] = {
        {u" \n "_s, u"讨论组名称不能为空"_s},
        {QString(19, u'论'), platform::format(groupText("FriendInfoViewController_hub_Msg_InputOverTheLimit"), 18)},
    };
    for (const auto& [typed, complaint] : refused) {
        name(screen, typed);
        HUDPanelView* hud = ProgressHUDEx::findHud();
        ASSERT_TRUE(hud);
        EXPECT_TRUE(hud->labelText() == complaint || hud->detailsLabelText() == complaint) << typed.toStdString();
        EXPECT_TRUE(ownMessage(screen).isEmpty()) << "nothing sent";
    }
    // A cancelled alert does nothing.
    QVariantMap cancelled{{u"clickIndex"_s, 1}, {u"strMsg"_s, u"教研"_s}};
    screen->alertCallBack(cancelled);
    EXPECT_TRUE(ownMessage(screen).isEmpty());

    name(screen, u"  "_s + QString(18, u'论') + u"  "_s);
    EXPECT_EQ(ownMessage(screen), groupText("AddrBookForSelectViewController_Common_hud_Msg_CreatDiscuss"));
    ASSERT_TRUE(waitFor([&] { return screen->dwGid() != 0; }));
    const GroupInfoPtr stored = GroupInfoDao::instance().getGroupInfoByStrGid(QString::number(screen->dwGid()));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->strName, QString(18, u'论'));
}

TEST_F(GroupDiscussionTest, ACreatedDiscussionCarriesThePicksThenTheCreatorAndOpensItsChatOnLogin)
{
    CreateDiscussionViewController* screen = open();
    pick(screen, {200013, 200011, 200012});
    name(screen, u"教研讨论"_s);
    ASSERT_TRUE(waitFor([&] { return screen->dwGid() != 0; }));
    const quint32 gid = screen->dwGid();
    EXPECT_TRUE(screen->isWaitingForLogin());

    QJsonArray sent;
    for (const auto& request : backend.server().requests()) {
        if (request.path() == u"/discussion/create"_s)
            sent = QJsonDocument::fromJson(request.body()).object().value(u"uid"_s).toArray();
    }
    EXPECT_EQ(sent, (QJsonArray{200013, 200011, 200012, qint64(kStaff)}));
    // The list is announced after the gid has been handed to the screen.
    ASSERT_TRUE(waitFor([&] { return !listEvents.isEmpty(); }));
    EXPECT_TRUE(std::any_of(listEvents.last().begin(), listEvents.last().end(),
                            [&](const GroupInfoPtr& g) { return g->dwGid == gid; }));

    post2650(200, gid + 1);
    settle();
    EXPECT_EQ(topScreen(), screen);
    // While the create runs, the desktop's back key cannot leave the screen either.
    uikittest::pressKey(Qt::Key_Escape);
    advance(std::chrono::seconds(1));
    EXPECT_EQ(topScreen(), screen);
    post2650(200, gid);
    ASSERT_TRUE(waitFor([&] { return topScreen()->title() == u"group chat %1"_s.arg(gid); }));
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_TRUE(topScreen()->hidesBottomBarWhenPushed());
}

TEST_F(GroupDiscussionTest, FailuresOfCreateLoginAndTheWaitEachEndAsSpecified)
{
    // A refused create: the text, and the picks stay for another try.
    CreateDiscussionViewController* screen = open();
    pick(screen, {200011, 200012});
    backend.script(u"/discussion/create"_s, 500, QJsonObject{{u"msg"_s, u"no"_s}});
    name(screen, u"教研"_s);
    settle();
    EXPECT_EQ(ownMessage(screen), u"创建讨论组失败"_s);
    EXPECT_EQ(screen->dwGid(), 0u);
    EXPECT_EQ(screen->selectUserCollectionView()->collention()->count(), 2);

    // A failed login closes the screen.
    name(screen, u"教研"_s);
    ASSERT_TRUE(waitFor([&] { return screen->dwGid() != 0; }));
    post2650(403, screen->dwGid());
    QCoreApplication::processEvents();
    EXPECT_EQ(ownMessage(screen), u"讨论组登陆失败"_s);
    ASSERT_TRUE(waitFor([&] { return topScreen() == host; }));

    // No answer within 60 s: the time-out text, then the screen closes.
    CreateDiscussionViewController* waiting = open();
    pick(waiting, {200011, 200012});
    name(waiting, u"篮球"_s);
    ASSERT_TRUE(waitFor([&] { return waiting->dwGid() != 0; }));
    advance(std::chrono::seconds(55));
    EXPECT_EQ(topScreen(), waiting);
    advance(CreateDiscussionViewController::kLoginTimeout - std::chrono::seconds(55));
    ASSERT_TRUE(waitFor([&] { return ownMessage(waiting) == u"请求超时"_s; }));
    advance(std::chrono::milliseconds(1500)); // the text's time on the screen
    ASSERT_TRUE(waitFor([&] { return topScreen() == host; }));
    EXPECT_EQ(GroupInfoDao::instance().getGroupListByDispType(5).size(), 2) << "both stay stored";
}

TEST_F(GroupDiscussionTest, AddingToADiscussionKeepsItsMembersFixedAndAtMostTwenty)
{
    const quint32 gid = createDiscussion(u"备课"_s);
    ASSERT_NE(gid, 0u);

    auto* screen = ZqBaseViewController::create<AddDiscussionMemberViewController>();
    screen->setDwGid(gid);
    QList<SelectedUserInfoPtr> members;
    for (quint64 uid = 400001; uid <= 400017; ++uid)
        members << person(uid);
    screen->setArrOriginSelectedUser(members);
    push(screen);
    EXPECT_TRUE(screen->isSelectedOnInitData(person(400003)));
    EXPECT_FALSE(screen->isSelectedOnInitData(person(200013)));

    // Nothing picked: a hint, nothing sent.
    screen->didClickConfirmBtn(screen->selectUserCollectionView()->collention());
    EXPECT_EQ(ownMessage(screen), groupText("AddrBookForSelectViewController_Common_hud_Msg_NoContacts"));

    // 17 members and 3 picks make 20; a fourth is refused.
    pick(screen, {200013, 200014, 200015});
    EXPECT_TRUE(screen->isSelectedBeforeSelectOneUser(person(200016)));
    EXPECT_EQ(sharedMessage(), groupText("AddrBookForSelectViewController_showHUD_progress_limit"));
    EXPECT_EQ(screen->selectUserCollectionView()->collention()->count(), 3);

    // A full discussion refuses with its text; the screen stays with the picks.
    backend.script(u"/discussion/add"_s, 409, QJsonObject{{u"msg"_s, u"full"_s}});
    uikittest::tapView(screen->selectUserCollectionView()->btnComplete());
    settle();
    EXPECT_EQ(ownMessage(screen), groupText("AddrBookForSelectViewController_showHUD_full"));
    EXPECT_EQ(topScreen(), screen);

    // Once the hint has gone, Done again adds the picks and closes the screen.
    ASSERT_TRUE(waitFor([&] { return ownMessage(screen).isEmpty(); }));
    settle();
    uikittest::tapView(screen->selectUserCollectionView()->btnComplete());
    ASSERT_TRUE(waitFor([&] { return topScreen() == host; }));
    const auto listed = offMain([gid] { return GroupInfoRequestNet::instance().getDiscussionGroupMemberList(gid); });
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->dwRetCode(), 200);
    QList<quint64> uids;
    for (const GroupMemberInfoPtr& member : listed->extendObject().value<QList<GroupMemberInfoPtr>>())
        uids << member->qwUid;
    for (const quint64 uid : {200013ull, 200014ull, 200015ull})
        EXPECT_TRUE(uids.contains(uid)) << uid;
}

// The add tile of a discussion's settings grid opens the picker with the members held; what
// is added there shows in the grid when the settings screen is back in front.
TEST_F(GroupDiscussionTest, AMemberAddedFromTheSettingsGridShowsInIt)
{
    const quint32 gid = createDiscussion(u"期末复习"_s);
    ASSERT_NE(gid, 0u);

    auto* settings = GroupChatManageViewController::initWithGroupId(QString::number(gid), GroupInfo::kDispDiscussion, false);
    push(settings);
    ASSERT_TRUE(waitFor([&] { return !settings->isLoading() && settings->arySelectedUserInfos().size() == 3; }));
    const auto gridOf = [&]() -> ManageUserAvatarCollectionView* {
        UITableViewCell* cell = cellAt(settings->tableView(), NSIndexPath::indexPathForRow(0, 0));
        return cell ? dynamic_cast<ManageUserAvatarCollectionView*>(cell->backgroundView()) : nullptr;
    };
    ManageUserAvatarCollectionView* grid = gridOf();
    ASSERT_TRUE(grid && grid->addButton());
    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(grid->addButton()); }));
    uikittest::tapView(grid->addButton());
    settle();
    auto* adding = dynamic_cast<AddDiscussionMemberViewController*>(topScreen());
    ASSERT_TRUE(adding);
    EXPECT_EQ(adding->dwGid(), gid);
    for (const quint64 uid : {200011ull, 200012ull, quint64(kStaff)})
        EXPECT_TRUE(adding->isSelectedOnInitData(person(uid))) << uid;

    pick(adding, {200013});
    uikittest::tapView(adding->selectUserCollectionView()->btnComplete());
    ASSERT_TRUE(waitFor([&] { return topScreen() == settings; }));
    ASSERT_TRUE(waitFor([&] { return settings->arySelectedUserInfos().size() == 4; }));
    settle();
    grid = gridOf();
    ASSERT_TRUE(grid);
    QList<quint64> shown;
    for (SelectedUserAvatarView* tile : grid->tiles())
        shown << tile->userInfo()->uid();
    EXPECT_TRUE(shown.contains(200013u));
    EXPECT_EQ(shown.size(), 4);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_settings_discussion_member_added.png"_s).isNull());
}

} // namespace group_discussion_test
