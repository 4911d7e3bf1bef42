// The conversation list's row handlers: names, unread counts and last send states of the
// one-to-one, group and system rows, the cells they make, and what a tap opens.
#include "RecentRowsTestSupport.h"

#include "chat/controller/RecentCommonDecorator.h"
#include "chat/controller/detail/RecentRows.h"
#include "chat/view/RecentCell.h"

#include "app_center/ApplicationCenterInteface.h"
#include "message/db/GroupDao.h"
#include "message/db/MsgDao.h"
#include "message/db/SysMsgDao.h"
#include "user/core/CurUserInfo.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <functional>
#include <thread>

using namespace chattest;

namespace recent_row_handlers_test {

constexpr quint64 kServerOnlyPeer = 3000005;
constexpr quint64 kUnknownPeer = 3000009;
constexpr quint64 kMember = 3000003;
constexpr quint32 kUnit = 7;

class RecentRowHandlersTest : public RecentRowsTest {
protected:
    void SetUp() override
    {
        RecentRowsTest::SetUp();
        CurUserInfo::instance().setDwUnitId(kUnit);
        users->cache(kPeer, QStringLiteral("张三"), 3);
        users->onServer(kServerOnlyPeer, QStringLiteral("李四"));
        groups->saveGroupInfo(FakeGroups::group(501, QStringLiteral("高数学习小组")));
        groups->saveGroupInfo(FakeGroups::group(502, QStringLiteral("期末讨论"), GroupInfo::kDiscussionCategory));
        groups->onServer(FakeGroups::group(503, QStringLiteral("篮球队")));
        table = new UITableView(QRectF(0, 0, 320, 568), UITableViewStyle::Plain);
        table->setParent(window.get());
    }
    void TearDown() override
    {
        CurUserInfo::instance().setBGroupMsg(true);
        RecentRowsTest::TearDown();
    }

    RecentCell* cellFor(const RecentInfoPtr& shown)
    {
        auto* cell = dynamic_cast<RecentCell*>(chain->cellRowForMessage(shown, table));
        EXPECT_NE(cell, nullptr);
        if (cell)
            cell->setParent(table);
        return cell;
    }
    // Marks a stored one-to-one message unread.
    static void markUnread(const ChatMsgPtr& message)
    {
        message->isRead = false;
        ASSERT_TRUE(MsgDao::instance().updateChatMsg(*message));
    }

    std::unique_ptr<RecentHandler> chain = handlers(nullptr);
    UITableView* table = nullptr; // owned by the window
};

TEST_F(RecentRowHandlersTest, NamesComeFromTheUsersAndGroupsOrStayEmpty)
{
    struct Case {
        quint32 type;
        QString key;
        QString name;
        qint32 imsType;
        quint32 sysAvatar;
    };
    const QList<Case> cases = {
        {RecentInfo::FriendRow, QString::number(kPeer), QStringLiteral("张三"), 0, 3},
        {RecentInfo::FriendRow, QString::number(kServerOnlyPeer), QStringLiteral("李四"), 0, 0},
        {RecentInfo::FriendRow, QString::number(kUnknownPeer), QString(), 0, 0},
        {RecentInfo::GroupRow, QStringLiteral("501"), QStringLiteral("高数学习小组"), groups->getGroupInfoByStrGid(QStringLiteral("501"))->groupImsType(), 0},
        {RecentInfo::GroupRow, QStringLiteral("502"), QStringLiteral("期末讨论"), GroupInfo::kDiscussionImsType, 0},
        // The unit-wide group without a record: the headline conversation, asked of no server.
        {RecentInfo::GroupRow, QStringLiteral("7-u"), QStringLiteral("单位公告"), GroupChatRecentHandler::kHeadlineImsType, 0},
        {RecentInfo::GroupRow, QStringLiteral("503"), QStringLiteral("篮球队"), groups->getGroupInfoByStrGid(QStringLiteral("501"))->groupImsType(), 0},
        {RecentInfo::GroupRow, QStringLiteral("504"), QString(), 0, 0},
        {RecentInfo::SystemRow, QString(), QStringLiteral("系统消息"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const RecentInfoPtr filled = row(c.type, c.key);
        chain->updateUserInfo(filled);
        // A name only the server knows reaches the row on the main queue.
        testsupport::waitUntil([&] { return filled->name == c.name; }, std::chrono::seconds(2));
        EXPECT_EQ(filled->name, c.name);
        EXPECT_EQ(filled->groupImsType, c.imsType);
        EXPECT_EQ(filled->dwSysAvatar, c.sysAvatar);
    }
    // Only the groups without a record were requested; the one the service knew is stored now.
    EXPECT_EQ(groups->requests(), (QList<quint64>{503, 504}));
    EXPECT_NE(groups->getGroupInfoByStrGid(QStringLiteral("503")), nullptr);
    EXPECT_EQ(groups->getGroupInfoByStrGid(QStringLiteral("504")), nullptr);
    // The server was asked only for the peers the cache did not know.
    EXPECT_EQ(users->serverAsks, 2);
}

TEST_F(RecentRowHandlersTest, UnreadCountsAndSendStatesComeFromTheStores)
{
    const QList<ChatMsgPtr> peerChats = db.addChats(3, at(9));
    markUnread(peerChats[1]);
    markUnread(peerChats[2]);
    const ChatMsgPtr sending = db.addChat(QStringLiteral("在吗"), at(10), true, kServerOnlyPeer, MsgBase::Sending);
    const GroupMsgPtr member = db.addGroup(QStringLiteral("501"), kMember, QStringLiteral("明天考试"), at(11));
    member->isRead = false;
    GroupDao::instance().updateGroupMsg(*member);
    auto notice = std::make_shared<SysMsg>();
    notice->type = 1;
    notice->text = notice->msg = QStringLiteral("加好友");
    notice->toUid = kMe;
    notice->setTime(at(12));
    ASSERT_TRUE(SysMsgDao::instance().insertNewSysMsg(notice));

    struct Case {
        quint32 type;
        QString key;
        quint64 unread;
        qint32 sendStatus;
        quint64 msgDBId;
    };
    const QList<Case> cases = {
        {RecentInfo::FriendRow, QString::number(kPeer), 2, MsgBase::Sent, peerChats[2]->dbId},
        // No unread message: the store names no count, and the row keeps its own.
        {RecentInfo::FriendRow, QString::number(kServerOnlyPeer), 5, MsgBase::Sending, sending->dbId},
        // No stored message: the count it had stays, and the last message counts as sent.
        {RecentInfo::FriendRow, QString::number(kUnknownPeer), 5, MsgBase::Sent, 0},
        {RecentInfo::GroupRow, QStringLiteral("501"), 1, MsgBase::Sent, member->dbId},
        {RecentInfo::GroupRow, QStringLiteral("502"), 5, MsgBase::Sent, 0},
        {RecentInfo::SystemRow, QString(), quint64(SysMsgDao::instance().getAllUnreadSysMsgCount()), 0, 0},
    };
    // The counts come the same whether read with the rows or, for a whole list's load, ahead of
    // them on the database's reader.
    const std::pair<const char*, std::function<void(const QList<RecentInfoPtr>&)>> ways[] = {
        {"counted with the rows", [&](const QList<RecentInfoPtr>& rows) { chain->updateUnreadCount(rows); }},
        {"read ahead of the rows", chain->readUnreadCountsAhead()},
    };
    for (const auto& [way, count] : ways) {
        SCOPED_TRACE(way);
        QList<RecentInfoPtr> rows;
        for (const Case& c : cases) {
            rows.append(row(c.type, c.key));
            rows.last()->uNofityNum = 5;
        }
        count(rows);
        chain->updateMessageStatus(rows);
        for (qsizetype i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].key.toStdString());
            EXPECT_EQ(rows[i]->uNofityNum, cases[i].unread);
            EXPECT_EQ(qint32(rows[i]->sendStatus), cases[i].sendStatus);
            EXPECT_EQ(rows[i]->msgDBId, cases[i].msgDBId);
        }
        EXPECT_GE(rows[5]->uNofityNum, 1u);
        // The group row keeps its last message for the IM link's resume point.
        ASSERT_NE(rows[3]->msg, nullptr);
        EXPECT_EQ(rows[3]->msg->dbId, member->dbId);
        EXPECT_EQ(rows[4]->msg, nullptr);
    }
}

// An application centre that knows one application's name.
class NamingApplicationCenter : public ApplicationCenterInteface {
public:
    QString getAppName(std::uint32_t appId, const QString& code) override
    {
        return appId == 11 && code == QStringLiteral("1113") ? QStringLiteral("班级圈") : QString();
    }
};

TEST_F(RecentRowHandlersTest, RowCompletionSetsNameAndCountFromTheStoresByKind)
{
    const QList<ChatMsgPtr> peerChats = db.addChats(3, at(9));
    markUnread(peerChats[0]);
    markUnread(peerChats[2]);
    const GroupMsgPtr member = db.addGroup(QStringLiteral("501"), kMember, QStringLiteral("明天考试"), at(11));
    member->isRead = false;
    GroupDao::instance().updateGroupMsg(*member);
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kApplicationCenterInteface,
                                                [] { return std::make_shared<NamingApplicationCenter>(); });

    struct Case {
        quint32 type;
        QString key;
        quint32 appId;
        QString appCode;
        QString name;
        quint64 unread;
        qint32 imsType;
        quint32 sysAvatar;
    };
    const QList<Case> cases = {
        {RecentInfo::FriendRow, QString::number(kPeer), 0, {}, QStringLiteral("张三"), 2, 0, 3},
        {RecentInfo::FriendRow, QString::number(kUnknownPeer), 0, {}, QString(), 0, 0, 0},
        {RecentInfo::GroupRow, QStringLiteral("501"), 0, {}, QStringLiteral("高数学习小组"), 1,
         groups->getGroupInfoByStrGid(QStringLiteral("501"))->groupImsType(), 0},
        {RecentInfo::GroupRow, QStringLiteral("7-u"), 0, {}, QStringLiteral("单位公告"), 0, GroupChatRecentHandler::kHeadlineImsType, 0},
        {RecentInfo::GroupRow, QStringLiteral("504"), 0, {}, QString(), 0, 0, 0},
        {RecentInfo::AppRow, QStringLiteral("45_4510"), 45, QStringLiteral("4510"), QStringLiteral("暗恋通知"), 0, 0, 0},
        {RecentInfo::AppRow, QStringLiteral("11_1113"), 11, QStringLiteral("1113"), QStringLiteral("班级圈"), 0, 0, 0},
        {RecentInfo::AppRow, QStringLiteral("12_1"), 12, QStringLiteral("1"), QString(), 0, 0, 0},
        {RecentInfo::PublicServiceKind1Row, QStringLiteral("9001"), 0, {}, QString(), 0, 0, 0},
        {RecentInfo::SystemRow, QString(), 0, {}, QStringLiteral("系统消息"), quint64(SysMsgDao::instance().getAllUnreadSysMsgCount()), 0, 0},
        {4100, QStringLiteral("x"), 0, {}, QString(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1:%2").arg(c.type).arg(c.key).toStdString());
        const RecentInfoPtr completed = row(c.type, c.key);
        completed->dwAppId = c.appId;
        completed->sAppCode = c.appCode;
        // What the row had before is replaced, also by nothing.
        completed->name = QStringLiteral("旧名");
        completed->uNofityNum = 9;
        RecentCommonDecorator::getMoreRecentInfo(*completed);
        EXPECT_EQ(completed->name, c.name);
        EXPECT_EQ(completed->uNofityNum, c.unread);
        EXPECT_EQ(completed->groupImsType, c.imsType);
        EXPECT_EQ(completed->dwSysAvatar, c.sysAvatar);
    }
    // A completion only reads what is stored: no server is asked.
    EXPECT_TRUE(groups->requests().isEmpty());
}

TEST_F(RecentRowHandlersTest, KeysThatAreNoIdsAreNeverQueried)
{
    // Only one-to-one rows with a decimal key make peers to ask the message store about: a
    // list without any asks nothing of it, and an odd key is left out rather than read as 0.
    const QList<RecentInfoPtr> groupsOnly = {row(RecentInfo::GroupRow, QStringLiteral("501")), row(RecentInfo::SystemRow, QString())};
    EXPECT_TRUE(recent_rows::peerUids(groupsOnly).isEmpty());
    const QList<RecentInfoPtr> mixed = {row(RecentInfo::FriendRow, QStringLiteral("12a")), row(RecentInfo::GroupRow, QStringLiteral("12")),
                                       row(RecentInfo::FriendRow, QStringLiteral("12")), row(RecentInfo::FriendRow, QStringLiteral("12"))};
    EXPECT_EQ(recent_rows::peerUids(mixed), (QList<quint64>{12}));
    EXPECT_EQ(recent_rows::groupKeys(mixed), (QStringList{QStringLiteral("12")}));
    mixed[0]->uNofityNum = 4;
    chain->updateUnreadCount(mixed);
    EXPECT_EQ(mixed[0]->uNofityNum, 4u);
}

TEST_F(RecentRowHandlersTest, CellsShowNameFaceMarksAndPin)
{
    struct Case {
        quint32 type;
        QString key;
        QString name;
        qint32 imsType;
        bool pinned;
        QString shownName;
        QString face; // empty: the avatar by user id
    };
    const QList<Case> cases = {
        {RecentInfo::FriendRow, QString::number(kUnknownPeer), QString(), 0, false, QString::number(kUnknownPeer), QString()},
        {RecentInfo::FriendRow, QString::number(kPeer), QStringLiteral("张三"), 0, true, QStringLiteral("张三"), QString()},
        {RecentInfo::GroupRow, QStringLiteral("7-u"), QStringLiteral("单位公告"), 20, false, QStringLiteral("单位公告"), QStringLiteral("systemMsg_icon.png")},
        {RecentInfo::GroupRow, QStringLiteral("502"), QStringLiteral("期末讨论"), GroupInfo::kDiscussionImsType, true, QStringLiteral("期末讨论"), QStringLiteral("face_discuss.png")},
        {RecentInfo::GroupRow, QStringLiteral("501"), QString(), 1, false, QStringLiteral("501"), QStringLiteral("face_group.png")},
        {RecentInfo::SystemRow, QString(), QStringLiteral("系统消息"), 0, false, QStringLiteral("系统消息"), QStringLiteral("systemMsg_icon.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownName.toStdString());
        const RecentInfoPtr shown = row(c.type, c.key, at(9, 30));
        shown->name = c.name;
        shown->groupImsType = c.imsType;
        shown->stickTime = c.pinned ? at(10) : 0;
        shown->strDetail = QStringLiteral("张三：明天考试");
        shown->uNofityNum = 3;
        RecentCell* cell = cellFor(shown);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameLabel()->text(), c.shownName);
        EXPECT_EQ(cell->contentLabel()->text(), QStringLiteral("张三：明天考试"));
        EXPECT_FALSE(cell->timeLabel()->text().isEmpty());
        EXPECT_EQ(cell->extraButton()->isHidden(), !c.pinned);
        EXPECT_NE(cell->cellDelegate(), nullptr);
        if (!c.face.isEmpty()) {
            EXPECT_TRUE(cell->avatar()->image().isSameImage(UIImage::imageNamed(c.face)));
        }
        EXPECT_EQ(cell->reuseIdentifier(), c.type == RecentInfo::GroupRow ? QStringLiteral("GroupRecentCell") : QStringLiteral("RecentCell"));
    }
}

TEST_F(RecentRowHandlersTest, MutedMarkOnlyWhileTheGroupSwitchIsOn)
{
    struct Case {
        bool groupSwitch;
        std::optional<bool> groupReceives; // the group's own setting, when it has one
        bool marked;
    };
    const QList<Case> cases = {
        {true, false, true},
        {true, true, false},
        {true, std::nullopt, false},
        {false, false, false},
        {false, std::nullopt, false},
    };
    int gid = 600;
    for (const Case& c : cases) {
        const QString key = QString::number(++gid);
        SCOPED_TRACE(key.toStdString());
        CurUserInfo::instance().setBGroupMsg(c.groupSwitch);
        if (c.groupReceives)
            CurUserInfo::instance().setIsRecvGroupMsg(*c.groupReceives, key);
        RecentCell* cell = cellFor(row(RecentInfo::GroupRow, key));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(!cell->shieldStatus()->image().isNull(), c.marked);
        if (c.marked) {
            EXPECT_TRUE(cell->shieldStatus()->image().isSameImage(UIImage::imageNamed(QStringLiteral("shield.png"))));
        }
    }
}

TEST_F(RecentRowHandlersTest, SendStateIconFollowsTheLastMessageWithoutReload)
{
    struct Case {
        quint32 type;
        QString key;
        qint32 finalState;
        quint64 shownAtEnd;
    };
    const QList<Case> cases = {
        {RecentInfo::FriendRow, QString::number(kPeer), MsgBase::Sent, RecentCell::StatusNone},
        {RecentInfo::FriendRow, QString::number(kServerOnlyPeer), MsgBase::Failed, RecentCell::StatusFailed},
        {RecentInfo::GroupRow, QStringLiteral("501"), MsgBase::Failed, RecentCell::StatusFailed},
        {RecentInfo::GroupRow, QStringLiteral("502"), MsgBase::Sent, RecentCell::StatusNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const RecentInfoPtr shown = row(c.type, c.key);
        MsgBasePtr message;
        if (c.type == RecentInfo::FriendRow)
            message = std::make_shared<ChatMsg>();
        else
            message = std::make_shared<GroupMsg>();
        message->setSendStatus(MsgBase::Sending);
        RecentDecorator::updateMsgStatusObserver(shown, message);
        RecentCell* cell = cellFor(shown);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->messageStatus(), quint64(RecentCell::StatusSending));
        // The IM queue settles the message; the cell follows on the main queue by itself.
        std::thread([message, state = c.finalState] { message->setSendStatus(state); }).join();
        EXPECT_TRUE(testsupport::waitUntil([&] { return cell->messageStatus() == c.shownAtEnd; }));
    }
}

TEST_F(RecentRowHandlersTest, NoSendStateIconWithoutAStoredChatMessage)
{
    db.addChat(QStringLiteral("好"), at(9), true, kPeer, MsgBase::Failed);
    const QList<RecentInfoPtr> rows = {row(RecentInfo::FriendRow, QString::number(kPeer)),
                                       row(RecentInfo::FriendRow, QString::number(kUnknownPeer)),
                                       row(RecentInfo::GroupRow, QStringLiteral("501"))};
    chain->updateMessageStatus(rows);
    EXPECT_EQ(cellFor(rows[0])->messageStatus(), quint64(RecentCell::StatusFailed));
    EXPECT_EQ(cellFor(rows[1])->messageStatus(), quint64(RecentCell::StatusNone));
    EXPECT_EQ(cellFor(rows[2])->messageStatus(), quint64(RecentCell::StatusNone));
    // Rows no store query fills keep the state they were made with (0): the system row, a key
    // that is no user id, a row not filled yet. None of them is drawn as sending.
    for (const RecentInfoPtr& unfilled : {row(RecentInfo::SystemRow, QString()), row(RecentInfo::FriendRow, QStringLiteral("x1")),
                                          row(RecentInfo::GroupRow, QStringLiteral("504"))}) {
        SCOPED_TRACE(unfilled->strUid.toStdString());
        ASSERT_EQ(unfilled->sendStatus.load(), 0);
        EXPECT_EQ(cellFor(unfilled)->messageStatus(), quint64(RecentCell::StatusNone));
    }
}

// A long list reads the send states of the rows its first screen can show at once; the other
// rows read theirs when their cells are made, and the cell follows.
TEST_F(RecentRowHandlersTest, SendStatesPastTheFirstScreenAreReadWhenTheirCellsAreMade)
{
    constexpr qsizetype kRows = ChatRecentHandler::kRowsReadAtOnce + 5;
    QList<RecentInfoPtr> rows;
    QList<ChatMsgPtr> last;
    for (qsizetype i = 0; i < kRows; ++i) {
        const quint64 peer = 3100000 + quint64(i);
        last.append(db.addChat(QStringLiteral("明天见"), at(9), true, peer, i % 2 == 0 ? MsgBase::Failed : MsgBase::Sent));
        rows.append(row(RecentInfo::FriendRow, QString::number(peer)));
    }
    chain->updateMessageStatus(rows);
    for (qsizetype i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        const bool readNow = i < ChatRecentHandler::kRowsReadAtOnce;
        EXPECT_EQ(rows[i]->storedStatus.load() == RecentInfo::StoredStatus::Known, readNow);
        EXPECT_EQ(rows[i]->msgDBId, readNow ? last[i]->dbId : 0u);
    }
    RecentCell* cell = cellFor(rows.last());
    EXPECT_TRUE(testsupport::waitUntil([&] { return cell->messageStatus() == quint64(RecentCell::StatusFailed); }));
    EXPECT_EQ(rows.last()->msgDBId, last.last()->dbId);
    EXPECT_EQ(rows.last()->storedStatus.load(), RecentInfo::StoredStatus::Known);
}

TEST_F(RecentRowHandlersTest, AcknowledgingRowsClearsTheirCountsAndMarksTheStore)
{
    const QList<ChatMsgPtr> chats = db.addChats(2, at(9));
    for (const ChatMsgPtr& chat : chats) {
        chat->isRead = false;
        chat->isAck = false;
        ASSERT_TRUE(MsgDao::instance().updateChatMsg(*chat));
    }
    const GroupMsgPtr member = db.addGroup(QStringLiteral("501"), kMember, QStringLiteral("明天考试"), at(11));
    member->isRead = false;
    member->qwMsgId = 88;
    GroupDao::instance().updateGroupMsg(*member);
    const QList<RecentInfoPtr> rows = {row(RecentInfo::FriendRow, QString::number(kPeer)), row(RecentInfo::GroupRow, QStringLiteral("501")),
                                       row(RecentInfo::FriendRow, QString::number(kUnknownPeer))};
    chain->updateUnreadCount(rows);
    ASSERT_EQ(rows[0]->uNofityNum, 2u);
    ASSERT_EQ(rows[1]->uNofityNum, 1u);
    chain->ackRecentMessages(rows);
    EXPECT_EQ(rows[0]->uNofityNum, 0u);
    EXPECT_EQ(rows[1]->uNofityNum, 0u);
    // The store is marked in the background.
    EXPECT_TRUE(testsupport::waitUntil([] {
        return MsgDao::instance().getUnReadMsgCountWithUid(kPeer) == 0 && MsgDao::instance().getAllUnAckMsg({kPeer}).isEmpty()
            && GroupDao::instance().getUnReadMsgCountWithGid(QStringLiteral("501")) == 0;
    }));
}

TEST_F(RecentRowHandlersTest, TapsOpenTheConversationOrWhatStandsBehindTheAvatar)
{
    auto* list = ZqBaseViewController::create<RecentViewController>();
    list->setHandler(handlers(list));
    auto* navigation = new UINavigationController(list);
    window->setRootViewController(navigation);
    struct Case {
        quint32 type;
        QString key;
        bool avatar;
        QString opened; // empty: nothing yet
    };
    const QList<Case> cases = {
        {RecentInfo::FriendRow, QString::number(kPeer), false, QStringLiteral("chat 3000002 unit 0")},
        {RecentInfo::GroupRow, QStringLiteral("501"), false, QStringLiteral("group 501")},
        {RecentInfo::GroupRow, QStringLiteral("7-u"), false, QStringLiteral("announcements 7-u")},
        {RecentInfo::GroupRow, QStringLiteral("7-u"), true, QStringLiteral("announcements 7-u")},
        {RecentInfo::SystemRow, QString(), false, QStringLiteral("system")},
        {RecentInfo::SystemRow, QString(), true, QStringLiteral("system")},
        // The group settings come with the group module's screens.
        {RecentInfo::GroupRow, QStringLiteral("501"), true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.key + (c.avatar ? QStringLiteral(" avatar") : QString())).toStdString());
        navigation->popToRootViewControllerAnimated(false);
        list->setCurSelectUid(QString());
        const RecentInfoPtr tapped = row(c.type, c.key);
        if (c.avatar) {
            // The avatar reaches the handler that made the cell.
            auto* cell = dynamic_cast<RecentCell*>(list->handler()->cellRowForMessage(tapped, table));
            ASSERT_NE(cell, nullptr);
            cell->setParent(table);
            cell->avatarDidClick();
        } else {
            list->handler()->didSelectRow(tapped);
        }
        if (c.opened.isEmpty()) {
            EXPECT_EQ(navigation->viewControllers().size(), 1);
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }));
            EXPECT_EQ(navigation->topViewController()->title(), c.opened);
        }
        // An avatar tap on a group row notes the conversation, as a tap on the row does.
        if (c.avatar && c.type == RecentInfo::GroupRow) {
            EXPECT_EQ(list->curSelectUid(), c.key);
        }
    }
}

} // namespace recent_row_handlers_test
