// The conversation list's one-to-one and group decorators: rows made, merged, reset, renamed and
// removed by the message services' and the chat screens' events, the online-state
// subscriptions, and the group chat closed when its group goes.
#include "RecentRowsTestSupport.h"

#include "chat/controller/ChatRecentHandler.h"
#include "chat/controller/RecentMessages.h"
#include "chat/controller/detail/RecentRows.h"
#include "chat/view/RecentCell.h"

#include "im/service/IMService.h"
#include "message/db/GroupDao.h"
#include "message/db/RecentDao.h"
#include "user/core/CurUserInfo.h"
#include "user/net/UserNetProfile.h"

#include "foundation/dispatch/GlobalSerialQueue.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UINavigationController.h"

#include <cmath>
#include <functional>
#include <future>
#include <thread>

using namespace chattest;

namespace recent_decorators_test {

constexpr quint64 kServerOnlyPeer = 3000005;
constexpr quint64 kServerNamedPeer = 3000007; // not in the cache
constexpr quint64 kMember = 3000003;
const QString kPeerKey = QString::number(ChatFixtureDatabase::kPeer);
const QString kGroup = QStringLiteral("501");
const QString kDiscussion = QStringLiteral("502");

// Posts the event with its extra data from a thread of its own, as the services do.
void post(std::uint32_t code, const QVariant& exData)
{
    std::thread([code, exData] {
        UiNotification event = UiNotification::initWithCode(code, 200);
        event.setExData(exData);
        event.postNotification();
    }).join();
}

// The head of the decorator chain: the unread totals the list pushed, and how many cells the
// list had made ahead when its stored rows came in, passed on.
class UnreadTotalsProbe : public RecentDecorator {
public:
    using RecentDecorator::RecentDecorator;
    void unreadMessageChange(quint64 count) override
    {
        RecentDecorator::unreadMessageChange(count);
        totals.append(count);
    }
    void historyDataDidLoad() override
    {
        RecentDecorator::historyDataDidLoad();
        preparedWhenLoaded = controller()->preparedCellCount();
    }
    QList<quint64> totals;
    qsizetype preparedWhenLoaded = -1;
};

class RecentDecoratorsTest : public RecentRowsTest {
protected:
    void SetUp() override
    {
        RecentRowsTest::SetUp();
        users->cache(kPeer, QStringLiteral("张三"));
        users->cache(kServerOnlyPeer, QStringLiteral("李四"));
        groups->saveGroupInfo(FakeGroups::group(501, QStringLiteral("高数学习小组")));
        groups->saveGroupInfo(FakeGroups::group(502, QStringLiteral("期末讨论"), GroupInfo::kDiscussionCategory));
        groupType = groups->getGroupInfoByStrGid(kGroup)->groupImsType();
    }
    void TearDown() override
    {
        users->release();
        closeList();
        RecentRowsTest::TearDown();
    }

    // Stores the rows as table `recent` holds them: kind, key, time, summary.
    static void store(const QList<std::tuple<quint32, QString, quint32, QString>>& rows)
    {
        for (const RecentInfoPtr& stored : RecentDao::instance().getAllRecentInfo())
            RecentDao::instance().removeRecentInfo(*stored);
        for (const auto& [type, key, time, detail] : rows) {
            const RecentInfoPtr made = row(type, key, time);
            made->strDetail = detail;
            RecentDao::instance().addRecentInfo(*made);
        }
    }

    // The list with the one-to-one and group decorators and the row handlers, in a navigation
    // controller as the window's root; waits until its stored rows are in, and then, unless told
    // otherwise, reports the IM link online.
    void openList(bool linkComesOnline = true)
    {
        im::IMService::instance()->setCanConnect(false);
        list = ZqBaseViewController::create<RecentViewController>();
        list->setHandler(handlers(list));
        const auto chat = RecentDecorator::make<RecentChatDecorator>(list, nullptr);
        const auto probe = RecentDecorator::make<UnreadTotalsProbe>(list, RecentDecorator::make<RecentGroupChatDecorator>(list, chat));
        unreadTotals = probe.get();
        list->setDecorator(probe);
        navigation = new UINavigationController(list);
        window->setRootViewController(navigation);
        // The rows are in once the list has let the link connect.
        ASSERT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->canConnect(); }));
        if (linkComesOnline)
            linkChanges(im::IMService::Connecting, im::IMService::Online);
    }
    // The IM link reports a state change from its own queue, as the service does; returns once
    // the main queue has taken it.
    static void linkChanges(quint8 from, quint8 to)
    {
        std::thread([from, to] {
            platform::NotificationCenter::defaultCenter().post(im::IMService::kStatusChangedNotification, {},
                                                               QVariantMap{{QStringLiteral("old"), from}, {QStringLiteral("new"), to}});
        }).join();
        settle();
    }
    void closeList()
    {
        window->setRootViewController(nullptr);
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, std::chrono::seconds(2));
        list = nullptr;
        navigation = nullptr;
    }
    // The list's rows as "kind key" texts, in order.
    QStringList shown() const
    {
        QStringList keys;
        for (const RecentInfoPtr& shownRow : list->recentMessages())
            keys.append(QStringLiteral("%1 %2").arg(shownRow->dwType).arg(shownRow->strUid));
        return keys;
    }
    // Returns once the work that the events posted so far queued has run: the main queue's
    // blocks, the row fills after them, the merges those queue, and the writes of the rows.
    // Runs the main queue until the blocks queued on it so far have run.
    static void drainMain()
    {
        auto ran = std::make_shared<std::atomic<bool>>(false);
        platform::DispatchQueue::main()->async([ran] { *ran = true; });
        EXPECT_TRUE(testsupport::waitUntil([ran] { return ran->load(); }));
    }
    static void settle()
    {
        drainMain();
        recent_rows::rowFillQueue()->sync([] {});
        drainMain();
        drainMain(); // the list merges the rows of a turn together, a turn later
        global_serial_queue()->sync([] {});
    }
    // Whether table `recent` holds the row, once the writes queued so far are done.
    static bool stored(quint32 type, const QString& key)
    {
        settle();
        for (const RecentInfoPtr& storedRow : RecentDao::instance().getAllRecentInfo())
            if (storedRow->dwType == type && storedRow->strUid == key)
                return true;
        return false;
    }

    static ChatMsgPtr chat(quint64 peer, quint64 sender, const QString& text, quint32 time)
    {
        auto message = std::make_shared<ChatMsg>();
        message->friendUid = peer;
        message->fromUid = sender;
        message->toUid = sender == kMe ? peer : kMe;
        message->isSendByMe = sender == kMe;
        message->notifyNum = sender == kMe ? 0 : 1;
        message->text = message->decodeText = text;
        message->setTime(time);
        return message;
    }
    GroupMsgPtr groupMessage(const QString& gid, quint64 sender, const QString& text, quint32 time, qint32 type = -1) const
    {
        auto message = std::make_shared<GroupMsg>();
        message->strGid = gid;
        message->fromUid = sender;
        message->setChatMsg(text, sender);
        message->decodeText = text;
        message->isSendByMe = sender == kMe;
        message->notifyNum = sender == kMe ? 0 : 1;
        message->wGType = quint16(type < 0 ? groupType : type);
        message->setTime(time);
        return message;
    }

    qint32 groupType = 0;
    RecentViewController* list = nullptr;      // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    UnreadTotalsProbe* unreadTotals = nullptr;    // owned by the list
};

TEST_F(RecentDecoratorsTest, APeerOnlyTheServerKnowsNeverHoldsTheLoadAndItsNameFollows)
{
    const QString key = QString::number(kServerNamedPeer);
    users->onServer(kServerNamedPeer, QStringLiteral("王五"));
    store({{RecentInfo::FriendRow, key, at(9), QStringLiteral("在吗")},
           {RecentInfo::FriendRow, kPeerKey, at(8), QStringLiteral("hi")}});
    users->holdServer();
    openList();
    // The rows are in while the server has not answered; the cell shows the key meanwhile.
    ASSERT_EQ(shown(), (QStringList{QStringLiteral("4000 ") + key, QStringLiteral("4000 ") + kPeerKey}));
    const RecentInfoPtr waiting = list->recentInfoFor(RecentInfo::FriendRow, key);
    EXPECT_TRUE(waiting->name.isEmpty());
    EXPECT_EQ(list->recentInfoFor(RecentInfo::FriendRow, kPeerKey)->name, QStringLiteral("张三"));
    const auto firstCellName = [&] {
        list->tableView()->layoutIfNeeded();
        auto* cell = dynamic_cast<RecentCell*>(list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        return cell ? cell->nameLabel()->text() : QString();
    };
    EXPECT_EQ(firstCellName(), key);

    users->answerServer();
    ASSERT_TRUE(testsupport::waitUntil([&] { return waiting->name == QStringLiteral("王五"); }));
    EXPECT_EQ(firstCellName(), QStringLiteral("王五"));
}

// The group rows past the first screen are read once the rows are shown: their send states
// reach them, and the IM link, allowed to connect only then, resumes every group.
TEST_F(RecentDecoratorsTest, GroupRowsPastTheFirstScreenTakeTheirStoredStatesBeforeTheLinkConnects)
{
    QList<std::tuple<quint32, QString, quint32, QString>> rows;
    for (int i = 0; i < int(ChatRecentHandler::kRowsReadAtOnce); ++i)
        rows.append({RecentInfo::FriendRow, QString::number(3200000 + i), at(11, 59 - i), QStringLiteral("第%1条").arg(i)});
    rows.append({RecentInfo::GroupRow, kGroup, at(10), QStringLiteral("发不出去")});
    rows.append({RecentInfo::GroupRow, kDiscussion, at(9), QStringLiteral("明天见")});
    store(rows);
    // The user's last message to the group failed; the discussion's came from a member.
    const GroupMsgPtr failed = db.addGroup(kGroup, kMe, QStringLiteral("发不出去"), at(10));
    failed->setSendStatus(MsgBase::Failed);
    GroupDao::instance().updateGroupMsg(*failed);
    const GroupMsgPtr member = db.addGroup(kDiscussion, kMember, QStringLiteral("明天见"), at(9));
    member->qwMsgId = 72;
    GroupDao::instance().updateGroupMsg(*member);

    openList();
    EXPECT_EQ(im::IMService::instance()->groupMsgIdDic(), (QHash<QString, quint64>{{kDiscussion, 72}}));
    const RecentInfoPtr group = list->recentInfoFor(RecentInfo::GroupRow, kGroup);
    const RecentInfoPtr discussion = list->recentInfoFor(RecentInfo::GroupRow, kDiscussion);
    ASSERT_TRUE(group && discussion);
    EXPECT_EQ(list->recentMessages().indexOf(group), ChatRecentHandler::kRowsReadAtOnce);
    for (const auto& [shown, message] : {std::pair{group, GroupMsgPtr(failed)}, std::pair{discussion, GroupMsgPtr(member)}}) {
        SCOPED_TRACE(shown->strUid.toStdString());
        EXPECT_EQ(shown->storedStatus.load(), RecentInfo::StoredStatus::Known);
        EXPECT_EQ(shown->sendStatus.load(), message->sendStatus());
        EXPECT_EQ(shown->msgDBId, message->dbId);
    }
    // Scrolled to, the group's cell shows the failure.
    UITableView* table = list->tableView();
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));
    table->layoutIfNeeded();
    const NSIndexPath path = NSIndexPath::indexPathForRow(int(list->recentMessages().indexOf(group)), 0);
    auto* cell = dynamic_cast<RecentCell*>(table->cellForRowAtIndexPath(path));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->messageStatus(), quint64(RecentCell::StatusFailed));
}

TEST_F(RecentDecoratorsTest, TheFirstScreensCellsAreMadeWhileTheRowsLoadAndShowTheirRows)
{
    // A group row first (its cells are made as it shows), then more one-to-one rows than a
    // screen holds.
    QList<std::tuple<quint32, QString, quint32, QString>> rows{{RecentInfo::GroupRow, kGroup, at(11), QStringLiteral("群里的消息")}};
    for (int i = 0; i < 16; ++i)
        rows.append({RecentInfo::FriendRow, QString::number(3200000 + i), at(10, 59 - i), QStringLiteral("第%1条").arg(i)});
    store(rows);
    openList();
    const auto screenRows = qsizetype(std::ceil(list->tableView()->bounds().height() / RecentViewController::kRowHeight));
    ASSERT_GT(screenRows, 1);
    EXPECT_EQ(unreadTotals->preparedWhenLoaded, screenRows);

    // Every cell shows its own row, with the list's swipe buttons, as cells made on demand do.
    const auto expectCellsShowTheirRows = [&] {
        list->tableView()->layoutIfNeeded();
        const QList<NSIndexPath> paths = list->tableView()->indexPathsForVisibleRows();
        ASSERT_FALSE(paths.isEmpty());
        for (const NSIndexPath& path : paths) {
            SCOPED_TRACE(path.row());
            const RecentInfoPtr& shownRow = list->recentMessages().at(path.row());
            auto* cell = dynamic_cast<RecentCell*>(list->tableView()->cellForRowAtIndexPath(path));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->recentInfo(), shownRow);
            EXPECT_EQ(cell->nameLabel()->text(), shownRow->name.isEmpty() ? shownRow->strUid : shownRow->name);
            EXPECT_EQ(cell->contentLabel()->text(), shownRow->strDetail);
            EXPECT_EQ(cell->reuseIdentifier(), shownRow->dwType == RecentInfo::GroupRow ? QStringLiteral("GroupRecentCell") : QStringLiteral("RecentCell"));
            EXPECT_EQ(cell->delegate(), list);
            ASSERT_EQ(cell->rightUtilityButtons().size(), 2);
            EXPECT_EQ(cell->rightUtilityButtons().at(0)->titleForState(UIControlStateFlag::Normal), QStringLiteral("置顶会话"));
        }
    };
    expectCellsShowTheirRows();
    EXPECT_EQ(list->recentMessages().first()->strUid, kGroup);
    // The group row's cell is of its own kind: a cell made ahead is left for the rows to come.
    qsizetype oneToOneCellsShown = 0;
    for (const NSIndexPath& path : list->tableView()->indexPathsForVisibleRows())
        oneToOneCellsShown += list->recentMessages().at(path.row())->dwType == RecentInfo::FriendRow ? 1 : 0;
    EXPECT_EQ(list->preparedCellCount(), screenRows - oneToOneCellsShown);
    EXPECT_GT(list->preparedCellCount(), 0);
    list->tableView()->setContentOffset(QPointF(0, list->tableView()->contentSize().height() - list->tableView()->bounds().height()));
    expectCellsShowTheirRows();
}

TEST_F(RecentDecoratorsTest, MessagesArrivingTogetherReachTheListInOneReload)
{
    store({});
    openList();
    const qsizetype pushed = unreadTotals->totals.size();
    quint32 time = at(9);
    // A burst is rows whose fills end before the main queue turns: the fills wait behind a gate
    // until all three are queued, and the main queue does not turn while they run.
    std::promise<void> gate;
    recent_rows::rowFillQueue()->async([opened = gate.get_future().share()] { opened.wait(); });
    for (const quint64 peer : {kPeer, kServerOnlyPeer, kPeer})
        post(RecentChatDecorator::kChatMsgArrivedEvent, QVariant::fromValue(chat(peer, peer, QStringLiteral("在吗"), time++)));
    drainMain();
    gate.set_value();
    recent_rows::rowFillQueue()->sync([] {});
    settle();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("4000 ") + kPeerKey, QStringLiteral("4000 %1").arg(kServerOnlyPeer)}));
    EXPECT_EQ(list->recentInfoFor(RecentInfo::FriendRow, kPeerKey)->uNofityNum, 2u);
    EXPECT_EQ(unreadTotals->totals.mid(pushed), QList<quint64>{3}) << "one reload and one badge for the three";
}

TEST_F(RecentDecoratorsTest, LoadingSubscribesToThePeersOfTheStoredRows)
{
    store({{RecentInfo::FriendRow, kPeerKey, at(9), QStringLiteral("a")},
           {RecentInfo::GroupRow, kGroup, at(10), QStringLiteral("b")},
           {RecentInfo::FriendRow, QString::number(kServerOnlyPeer), at(11), QStringLiteral("c")}});
    openList();
    EXPECT_EQ(subscriptions, (QList<QStringList>{{QString::number(kServerOnlyPeer), kPeerKey}}));
}

TEST_F(RecentDecoratorsTest, TheSubscriptionWaitsForTheLinkAndGoesAgainEachTimeItIsBackOnline)
{
    store({{RecentInfo::FriendRow, kPeerKey, at(9), QStringLiteral("a")}});
    openList(false);
    settle();
    EXPECT_TRUE(subscriptions.isEmpty()) << "nothing goes out before the link is online";
    linkChanges(im::IMService::Offline, im::IMService::Connecting);
    EXPECT_TRUE(subscriptions.isEmpty());

    linkChanges(im::IMService::Connecting, im::IMService::Online);
    EXPECT_EQ(subscriptions, (QList<QStringList>{{kPeerKey}}));

    // A peer new to the list, then a dropped link that connects again: the new connection is
    // told of every peer of the list.
    post(RecentChatDecorator::kChatMsgArrivedEvent, QVariant::fromValue(chat(kServerOnlyPeer, kServerOnlyPeer, QStringLiteral("在吗"), at(10))));
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->recentMessages().size() == 2; }));
    linkChanges(im::IMService::Online, im::IMService::Connecting);
    linkChanges(im::IMService::Connecting, im::IMService::Online);
    EXPECT_EQ(subscriptions, (QList<QStringList>{{kPeerKey}, {QString::number(kServerOnlyPeer)}, {QString::number(kServerOnlyPeer), kPeerKey}}));
}

TEST_F(RecentDecoratorsTest, LoadingWithoutOneToOneRowsSubscribesToNone)
{
    store({{RecentInfo::GroupRow, kGroup, at(10), QStringLiteral("b")}});
    openList();
    EXPECT_EQ(subscriptions, (QList<QStringList>{QStringList()}));
}

TEST_F(RecentDecoratorsTest, NewOneToOneMessagesMakeAndMergeRows)
{
    store({});
    openList();
    post(RecentChatDecorator::kChatMsgArrivedEvent, QVariant::fromValue(chat(kPeer, kPeer, QStringLiteral("在吗"), at(9))));
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->recentMessages().size() == 1; }));
    RecentInfoPtr peerRow = list->recentInfoFor(RecentInfo::FriendRow, kPeerKey);
    ASSERT_NE(peerRow, nullptr);
    EXPECT_EQ(peerRow->name, QStringLiteral("张三"));
    EXPECT_EQ(peerRow->uNofityNum, 1u);
    EXPECT_EQ(subscriptions.last(), QStringList{kPeerKey});

    // A second message merges into the row; the peer is known, so no new subscription.
    const qsizetype subscribed = subscriptions.size();
    post(RecentChatDecorator::kChatMsgArrivedEvent, QVariant::fromValue(chat(kPeer, kPeer, QStringLiteral("明天见"), at(10))));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const RecentInfoPtr merged = list->recentInfoFor(RecentInfo::FriendRow, kPeerKey);
        return merged && merged->strDetail == QStringLiteral("明天见");
    }));
    EXPECT_EQ(list->recentInfoFor(RecentInfo::FriendRow, kPeerKey)->uNofityNum, 2u);
    EXPECT_EQ(list->recentMessages().size(), 1);

    // The user's own message to a new peer makes a row that adds nothing to the unread total.
    post(RecentChatDecorator::kChatMsgArrivedEvent, QVariant::fromValue(chat(kServerOnlyPeer, kMe, QStringLiteral("你好"), at(11))));
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->recentMessages().size() == 2; }));
    const RecentInfoPtr own = list->recentInfoFor(RecentInfo::FriendRow, QString::number(kServerOnlyPeer));
    EXPECT_EQ(own->uNofityNum, 0u);
    EXPECT_EQ(own->name, QStringLiteral("李四"));
    EXPECT_EQ(subscriptions.size(), subscribed + 1);
    EXPECT_EQ(shown().first(), QStringLiteral("4000 %1").arg(kServerOnlyPeer));
    EXPECT_TRUE(stored(RecentInfo::FriendRow, QString::number(kServerOnlyPeer)));
}

TEST_F(RecentDecoratorsTest, ASlowSenderLookupNeverHoldsThePostingThread)
{
    store({});
    openList();
    users->hold();
    std::atomic<bool> posted = false;
    std::thread imQueue([&] {
        UiNotification event = UiNotification::initWithCode(RecentGroupChatDecorator::kGroupMsgArrivedEvent, 200);
        event.setExData(QVariant::fromValue(groupMessage(kGroup, kPeer, QStringLiteral("hi"), at(9))));
        event.postNotification();
        posted = true;
    });
    // The post returns while the lookup of the sender's name still waits.
    EXPECT_TRUE(testsupport::waitUntil([&] { return posted.load(); }));
    EXPECT_TRUE(list->recentMessages().isEmpty());
    users->release();
    imQueue.join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->recentMessages().size() == 1; }));
    EXPECT_EQ(list->recentMessages().first()->strDetail, QStringLiteral("张三：hi"));
}

TEST_F(RecentDecoratorsTest, GroupSummariesNameTheSender)
{
    struct Case {
        quint64 sender;
        QString detail;
    };
    const QList<Case> cases = {
        {kPeer, QStringLiteral("张三：下课了")},
        // An unknown sender by id.
        {kMember, QStringLiteral("3000003：下课了")},
        // The user's own message: the plain text.
        {kMe, QStringLiteral("下课了")},
    };
    store({});
    openList();
    quint32 minute = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail.toStdString());
        post(RecentGroupChatDecorator::kGroupMsgArrivedEvent,
             QVariant::fromValue(groupMessage(kGroup, c.sender, QStringLiteral("下课了"), at(9, ++minute))));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            const RecentInfoPtr groupRow = list->recentInfoFor(RecentInfo::GroupRow, kGroup);
            return groupRow && groupRow->dwTime == at(9, minute);
        }));
        EXPECT_EQ(list->recentInfoFor(RecentInfo::GroupRow, kGroup)->strDetail, c.detail);
        // The same text when the group chat resets the row to that message.
        post(RecentGroupChatDecorator::kResetGroupMsgEvent, QVariant::fromValue(groupMessage(kGroup, c.sender, QStringLiteral("再见"), at(9, ++minute))));
        ASSERT_TRUE(testsupport::waitUntil([&] { return list->recentInfoFor(RecentInfo::GroupRow, kGroup)->dwTime == at(9, minute); }));
        EXPECT_EQ(list->recentInfoFor(RecentInfo::GroupRow, kGroup)->strDetail, QString(c.detail).replace(QStringLiteral("下课了"), QStringLiteral("再见")));
        EXPECT_EQ(list->recentInfoFor(RecentInfo::GroupRow, kGroup)->uNofityNum, 0u);
    }
    EXPECT_EQ(list->recentInfoFor(RecentInfo::GroupRow, kGroup)->name, QStringLiteral("高数学习小组"));
}

TEST_F(RecentDecoratorsTest, EventsChangeTheRowsTheyName)
{
    // The rows shown after each event ("kind key", in order); a row gone from the list must be
    // gone from the store too. The chat screens post their messages as MsgBasePtr.
    struct Case {
        const char* name;
        std::function<void()> event;
        QStringList rows;
        std::function<void(RecentViewController&)> check;
    };
    const QString friendRow = QStringLiteral("4000 ") + kPeerKey;
    const QString sameKeyGroup = QStringLiteral("4001 ") + kPeerKey;
    const QString groupRow = QStringLiteral("4001 501");
    const QString discussionRow = QStringLiteral("4001 502");
    const QStringList all = {friendRow, groupRow, sameKeyGroup, discussionRow};
    auto profile = [](quint64 uid, const QString& name) {
        UserNetProfile changed;
        changed.uid = uid;
        changed.strNickName = name;
        changed.dwSysAvatar = 5;
        return QVariant::fromValue(QList<UserNetProfile>{changed});
    };
    auto deleted = [](const QVariant& type, const QString& key) {
        QVariantMap detail{{QStringLiteral("ex_id"), key}};
        if (type.isValid())
            detail.insert(QStringLiteral("type"), type);
        return QVariant(detail);
    };
    const QList<Case> cases = {
        {"1602 one-to-one", [&] { post(1602, deleted(4000, kPeerKey)); }, {groupRow, sameKeyGroup, discussionRow}, {}},
        {"1602 group", [&] { post(1602, deleted(4001, kPeerKey)); }, {friendRow, groupRow, discussionRow}, {}},
        {"1602 without type", [&] { post(1602, deleted(QVariant(), kPeerKey)); }, all, {}},
        {"3900 renames only the one-to-one row", [&] { post(3900, profile(kPeer, QStringLiteral("张老三"))); }, all,
         [&](RecentViewController& shownList) {
             EXPECT_EQ(shownList.recentInfoFor(RecentInfo::FriendRow, kPeerKey)->name, QStringLiteral("张老三"));
             EXPECT_EQ(shownList.recentInfoFor(RecentInfo::FriendRow, kPeerKey)->dwSysAvatar, 5u);
             EXPECT_NE(shownList.recentInfoFor(RecentInfo::GroupRow, kPeerKey)->name, QStringLiteral("张老三"));
         }},
        {"3900 of a user without a row", [&] { post(3900, profile(3000077, QStringLiteral("无名"))); }, all, {}},
        {"2100 resets the row", [&] { post(2100, QVariant::fromValue(MsgBasePtr(chat(kPeer, kPeer, QStringLiteral("最后一条"), at(12))))); }, all,
         [&](RecentViewController& shownList) {
             const RecentInfoPtr reset = shownList.recentInfoFor(RecentInfo::FriendRow, kPeerKey);
             EXPECT_EQ(reset->strDetail, QStringLiteral("最后一条"));
             EXPECT_EQ(reset->uNofityNum, 0u);
             EXPECT_EQ(reset->dwTime, at(12));
         }},
        {"2100 makes no row", [&] { post(2100, QVariant::fromValue(chat(3000077, 3000077, QStringLiteral("x"), at(12)))); }, all, {}},
        {"2160 removes the row", [&] { post(2160, QVariant::fromValue(MsgBasePtr(chat(kPeer, kPeer, QStringLiteral("x"), at(8))))); },
         {groupRow, sameKeyGroup, discussionRow}, {}},
        {"2102 resets the group row to the top", [&] { post(2102, QVariant::fromValue(MsgBasePtr(groupMessage(kGroup, kMember, QStringLiteral("收到"), at(12))))); },
         {groupRow, friendRow, sameKeyGroup, discussionRow},
         [&](RecentViewController& shownList) {
             EXPECT_EQ(shownList.recentInfoFor(RecentInfo::GroupRow, kGroup)->strDetail, QStringLiteral("3000003：收到"));
         }},
        {"2102 of another group type", [&] { post(2102, QVariant::fromValue(groupMessage(kGroup, kMember, QStringLiteral("收到"), at(12), 99))); }, all, {}},
        {"2162 removes the group row", [&] { post(2162, QVariant::fromValue(groupMessage(kGroup, kMember, QStringLiteral("x"), at(8)))); },
         {friendRow, sameKeyGroup, discussionRow}, {}},
        {"2608 removes the group's row", [&] { post(2608, QVariant::fromValue(QList<GroupInfoPtr>{FakeGroups::group(501, QString())})); },
         {friendRow, sameKeyGroup, discussionRow}, {}},
        {"1902 raises the discussion", [&] { post(1902, QVariant::fromValue(groupMessage(kDiscussion, kPeer, QStringLiteral("hi"), at(12), GroupInfo::kDiscussionImsType))); },
         {discussionRow, friendRow, groupRow, sameKeyGroup},
         [&](RecentViewController& shownList) {
             EXPECT_EQ(shownList.recentInfoFor(RecentInfo::GroupRow, kDiscussion)->strDetail, QStringLiteral("张三：hi"));
             EXPECT_EQ(shownList.recentInfoFor(RecentInfo::GroupRow, kDiscussion)->uNofityNum, 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store({{RecentInfo::FriendRow, kPeerKey, at(11), QStringLiteral("a")},
               {RecentInfo::GroupRow, kGroup, at(10), QStringLiteral("b")},
               {RecentInfo::GroupRow, kPeerKey, at(9), QStringLiteral("c")},
               {RecentInfo::GroupRow, kDiscussion, at(8), QStringLiteral("d")}});
        openList();
        ASSERT_EQ(shown(), all);
        c.event();
        settle();
        EXPECT_EQ(shown(), c.rows);
        for (const QString& gone : all) {
            if (c.rows.contains(gone))
                continue;
            const QStringList parts = gone.split(QLatin1Char(' '));
            EXPECT_FALSE(stored(parts[0].toUInt(), parts[1])) << gone.toStdString();
        }
        if (c.check)
            c.check(*list);
        closeList();
    }
}

TEST_F(RecentDecoratorsTest, DissolvingTheOpenGroupReturnsToTheList)
{
    store({{RecentInfo::GroupRow, kGroup, at(10), QStringLiteral("b")}, {RecentInfo::GroupRow, kDiscussion, at(9), QStringLiteral("c")}});
    openList();
    // The group's chat was opened from the list.
    list->setCurSelectUid(kGroup);
    navigation->pushViewController(new UIViewController, false);
    // Another group going leaves the chat open.
    post(2608, QVariant::fromValue(QList<GroupInfoPtr>{FakeGroups::group(502, QString(), GroupInfo::kDiscussionCategory)}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->recentMessages().size() == 1; }));
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    post(2608, QVariant::fromValue(QList<GroupInfoPtr>{FakeGroups::group(501, QString())}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_TRUE(list->recentMessages().isEmpty());
}

} // namespace recent_decorators_test
