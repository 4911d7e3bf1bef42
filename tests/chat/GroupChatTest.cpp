// The group chat: its pages, the messages, notices and deletions that reach it while it is
// open, the conversation row's events, and the factory's chain for it.
#include "ChatScreenTest.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/GroupChatMsgDecorator.h"
#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/FileCellHandler.h"
#include "chat/controller/PictureCellHandlers.h"
#include "chat/controller/RichTextCellHandler.h"
#include "chat/controller/TextCellHandlers.h"

#include "group/core/GroupInterface.h"
#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "message/db/UserTableAccess.h"

#include "shell/core/InterfaceFactory.h"

using namespace chattest;

namespace {

const QString kGroup = QStringLiteral("501");
const QString kOtherGroup = QStringLiteral("502");
constexpr quint64 kMember = 3000003;

class GroupChatTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        GroupInterface::registerInterface(InterfaceFactory::factory());
        for (const auto& [gid, name] : {std::pair{kGroup, QStringLiteral("高数学习小组")}, std::pair{kOtherGroup, QStringLiteral("篮球队")}}) {
            auto group = std::make_shared<GroupInfo>();
            group->dwGid = gid.toUInt();
            group->dwType = 3841;
            group->strName = name;
            group->bIsAlreadyJoin = true;
            GroupInterface::singleton()->saveGroupInfo(group);
        }
    }

    // Opens the group chat with a recording link at the end of its chain and fixed-height rows
    // unless `realRows`; waits for the first load.
    GroupChatMsgDecorator* openGroup(bool realRows = false)
    {
        HandlerMaker rows;
        if (!realRows)
            rows = [](MessageViewController* made) { return std::make_unique<FixedHeightHandler>(made); };
        auto* made = static_cast<MessageViewController*>(ChatScreens().createGroupChatController(kGroup));
        screen = showChatScreen(*window, made, recording, rows);
        return static_cast<GroupChatMsgDecorator*>(screen->imDecoratorController());
    }

    // A group message as the store gets it from the IM link (with a server id).
    static GroupMsgPtr received(const QString& gid, quint64 sender, const QString& text, quint32 time, quint64 serverId,
                                quint32 type = 0)
    {
        auto message = std::make_shared<GroupMsg>();
        message->strGid = gid;
        message->fromUid = sender;
        message->type = type;
        message->setChatMsg(text, sender);
        message->isSendByMe = sender == kMe;
        message->qwMsgId = serverId;
        message->setTime(time);
        return message;
    }

    static GroupMsgPtr stored(const QString& gid, quint64 rowId)
    {
        for (const GroupMsgPtr& message : GroupDao::instance().getLastGroupMsgs(gid, 500))
            if (message->dbId == rowId)
                return message;
        return nullptr;
    }
};

} // namespace

TEST_F(GroupChatTest, PagesOfFiftyFromTheNewestUntilTheStoreRunsOut)
{
    QList<GroupMsgPtr> messages;
    for (int i = 0; i < 120; ++i)
        messages.append(db.addGroup(kGroup, i % 2 ? kMe : kMember, QStringLiteral("message %1").arg(i), at(8) + quint32(i) * 60));
    db.addGroup(kOtherGroup, kMember, QStringLiteral("elsewhere"), at(11));
    GroupChatMsgDecorator* head = openGroup();

    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("高数学习小组"));
    struct Page {
        qsizetype shown;
        quint64 oldest;
        bool allLoaded;
    };
    const Page pages[] = {{50, messages[70]->dbId, false}, {100, messages[20]->dbId, false}, {120, messages[0]->dbId, true}};
    for (qsizetype i = 0; i < qsizetype(std::size(pages)); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            head->startLoading();
            ASSERT_TRUE(testsupport::waitUntil([&] { return !head->isLoading(); }));
        }
        const QList<MsgBasePtr> shown = shownMessages();
        ASSERT_EQ(shown.size(), pages[i].shown);
        EXPECT_EQ(shown.first()->dbId, pages[i].oldest);
        EXPECT_EQ(shown.last()->dbId, messages.last()->dbId) << "oldest first, the newest at the bottom";
        EXPECT_EQ(head->isAllLoaded(), pages[i].allLoaded);
    }
    // Nothing more is offered once the store ran out.
    head->scrollViewDidScrollToTop(screen->tableView());
    EXPECT_FALSE(head->isLoading());
    EXPECT_EQ(shownMessages().size(), 120);
}

TEST_F(GroupChatTest, AnEmptyGroupShowsNothingAndIsComplete)
{
    db.addGroup(kOtherGroup, kMember, QStringLiteral("elsewhere"), at(11));
    GroupChatMsgDecorator* head = openGroup();
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(head->isAllLoaded());
}

TEST_F(GroupChatTest, ArrivingMessagesShowForThisGroupAndOnlyOtherMembersAreAcknowledged)
{
    db.addGroup(kGroup, kMember, QStringLiteral("earlier"), at(9));
    openGroup();
    struct Case {
        const char* name;
        QString gid;
        quint64 sender;
        quint32 type;
        bool shown;
        bool acknowledged;
    };
    const Case cases[] = {
        {"another member's message", kGroup, kMember, 0, true, true},
        {"the user's own message from another point", kGroup, kMe, 0, true, false},
        {"a voice message", kGroup, kMember, 2, true, true},
        {"a message of another group", kOtherGroup, kMember, 0, false, false},
        {"a kind the chat does not show", kGroup, kMember, 195, false, false},
    };
    quint64 serverId = 9000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GroupMsgPtr message = received(c.gid, c.sender, QStringLiteral("live"), at(9, 1), ++serverId, c.type);
        ASSERT_NE(GroupDao::instance().addGroupMsg(message), 0u);
        if (c.shown) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return shows(message); }));
        }
        if (c.acknowledged) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return stored(c.gid, message->dbId)->isAck; }));
        } else {
            testsupport::spinFor(std::chrono::milliseconds(100));
            EXPECT_FALSE(stored(c.gid, message->dbId)->isAck);
        }
        EXPECT_EQ(shows(message), c.shown);
    }
}

TEST_F(GroupChatTest, NoticesOfThisGroupShowAmongTheMessages)
{
    openGroup();
    struct Case {
        const char* name;
        QString gid;
        quint32 type;
        bool shown;
    };
    const Case cases[] = {
        {"a member joined", kGroup, 10003, true},
        {"the name changed", kGroup, 10006, true},
        {"notice 10009", kGroup, 10009, true},
        {"a notice this chat does not show", kGroup, 10007, false},
        {"another group's notice", kOtherGroup, 10003, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto notice = std::make_shared<GroupMsg>();
        notice->strGid = c.gid;
        notice->type = c.type;
        notice->subType = 11;
        notice->setTime(at(10));
        notice->decodeText = QStringLiteral("notice");
        UserTableAccess::postEvent(GroupChatMsgDecorator::kGroupNoticeEvent, QVariant::fromValue(notice));
        if (c.shown)
            EXPECT_TRUE(testsupport::waitUntil([&] { return shows(notice); }));
        else {
            testsupport::spinFor(std::chrono::milliseconds(50));
            EXPECT_FALSE(shows(notice));
        }
    }
}

TEST_F(GroupChatTest, DeletingThisGroupsHistoryEmptiesTheOpenChat)
{
    db.addGroup(kGroup, kMember, QStringLiteral("one"), at(9));
    db.addGroup(kGroup, kMe, QStringLiteral("two"), at(9, 1));
    db.addGroup(kOtherGroup, kMember, QStringLiteral("elsewhere"), at(9, 2));
    openGroup();
    ASSERT_EQ(shownMessages().size(), 2);

    // Another group's deletion, and a one-to-one deletion naming the same number, leave it.
    ASSERT_TRUE(GroupDao::instance().deleteAllMsgWithGid(kOtherGroup));
    UserTableAccess::postEvent(GroupChatMsgDecorator::kConversationDeletedEvent,
                               QVariantMap{{QStringLiteral("type"), 4000}, {QStringLiteral("ex_id"), kGroup}});
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(shownMessages().size(), 2);

    ASSERT_TRUE(GroupDao::instance().deleteAllMsgWithGid(kGroup));
    EXPECT_TRUE(testsupport::waitUntil([&] { return screen->arrChatMsg().isEmpty(); }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(GroupChatTest, LeavingMarksTheGroupReadAndPostsTheNewestMessageThatIsNotADynamic)
{
    auto unread = received(kGroup, kMember, QStringLiteral("unread"), at(8), 0);
    unread->isRead = false;
    GroupDao::instance().addGroupMsg(unread);
    const GroupMsgPtr newestChat = db.addGroup(kGroup, kMember, QStringLiteral("last words"), at(9));
    GroupChatMsgDecorator* head = openGroup();
    // A dynamic row is the newest on screen.
    auto dynamic = std::make_shared<GroupMsg>();
    dynamic->strGid = kGroup;
    dynamic->type = 10003;
    dynamic->subType = 11;
    dynamic->setTime(at(9, 1));
    head->onReceiveNotifyMsg(dynamic);
    ASSERT_TRUE(shows(dynamic));

    RowEventRecorder events{GroupChatMsgDecorator::kRecentLastMessageEvent, GroupChatMsgDecorator::kRecentRemovedEvent};
    head->removeFromParentViewController();
    const auto posted = events.events();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().first, GroupChatMsgDecorator::kRecentLastMessageEvent);
    ASSERT_TRUE(posted.first().second);
    EXPECT_EQ(posted.first().second->dbId, newestChat->dbId);
    EXPECT_TRUE(testsupport::waitUntil([] { return GroupDao::instance().getUnReadMsgCountWithGid(kGroup) == 0; }));
}

TEST_F(GroupChatTest, LeavingAChatWithoutGroupMessagesPostsNothing)
{
    GroupChatMsgDecorator* head = openGroup();
    RowEventRecorder events{GroupChatMsgDecorator::kRecentLastMessageEvent, GroupChatMsgDecorator::kRecentRemovedEvent};
    head->removeFromParentViewController();
    EXPECT_TRUE(events.events().isEmpty());
}

TEST_F(GroupChatTest, AfterADeletionTheRowGetsTheNewestLeftOrIsRemoved)
{
    struct Case {
        const char* name;
        int stored;
        std::uint32_t event;
    };
    for (const Case c : {Case{"one message left", 2, GroupChatMsgDecorator::kRecentLastMessageEvent},
                         Case{"the only message deleted", 1, GroupChatMsgDecorator::kRecentRemovedEvent}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GroupDao::instance().deleteAllMsgWithGid(kGroup));
        QList<GroupMsgPtr> messages;
        for (int i = 0; i < c.stored; ++i)
            messages.append(db.addGroup(kGroup, kMember, QStringLiteral("m%1").arg(i), at(9, i)));
        GroupChatMsgDecorator* head = openGroup();
        const GroupMsgPtr deleted = messages.last();
        ASSERT_TRUE(GroupDao::instance().deleteOneMsgWithId(deleted->dbId));
        RowEventRecorder events{GroupChatMsgDecorator::kRecentLastMessageEvent, GroupChatMsgDecorator::kRecentRemovedEvent};
        head->checkRecentLastMessage(deleted);
        const auto posted = events.events();
        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(posted.first().first, c.event);
        const quint64 expected = c.stored == 1 ? deleted->dbId : messages.first()->dbId;
        EXPECT_EQ(posted.first().second->dbId, expected);
        closeChatScreen(*window);
    }
}

TEST_F(GroupChatTest, TheFactoryBuildsTheGroupChainAndOpensNothingForAnUnknownGroup)
{
    EXPECT_EQ(ChatScreens().createGroupChatController(QStringLiteral("999")), nullptr);

    std::unique_ptr<MessageViewController> chat(
        static_cast<MessageViewController*>(ChatScreens().createGroupChatController(kGroup)));
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->contentType(), 1u);
    auto* head = dynamic_cast<GroupChatMsgDecorator*>(chat->imDecoratorController());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->groupId(), kGroup);
    EXPECT_EQ(head->pageMessageCount(), 50);
    auto* input = dynamic_cast<ChatInputDecorator*>(head->previousDecorator());
    ASSERT_TRUE(input);
    EXPECT_EQ(input->previousDecorator(), nullptr);
    const auto strategy = std::dynamic_pointer_cast<GroupChatMessageStrategy>(input->messageStrategy());
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->gid(), kGroup);
    EXPECT_EQ(strategy->type(), 1) << "the IM type of category 3841";

    QStringList handlers;
    for (CellHandler* handler = chat->cellHandler(); handler; handler = handler->successor())
        handlers.append(QString::fromLatin1(typeid(*handler).name()));
    const QStringList expected{QString::fromLatin1(typeid(DynamicCellHandler).name()),
                               QString::fromLatin1(typeid(GroupPlainTextCellHandler).name()),
                               QString::fromLatin1(typeid(RichTextCellHandler).name()),
                               QString::fromLatin1(typeid(PictureCellHandler).name()),
                               QString::fromLatin1(typeid(CatCellHandler).name()),
                               QString::fromLatin1(typeid(GifCellHandler).name()),
                               QString::fromLatin1(typeid(AudioCellHandler).name()),
                               QString::fromLatin1(typeid(FileCellHandler).name())};
    EXPECT_EQ(handlers, expected);
    EXPECT_EQ(static_cast<GroupPlainTextCellHandler*>(chat->cellHandler()->successor())->groupInfo()->strName,
              QStringLiteral("高数学习小组"));
    EXPECT_EQ(input->audioControlDelegate(), dynamic_cast<AudioCellHandler*>(
                                                 chat->cellHandler()->successor()->successor()->successor()->successor()->successor()->successor()));
}

TEST_F(GroupChatTest, GalleryAMergedRunAndANoticeRow)
{
    db.addGroup(kGroup, kMember, QStringLiteral("明天的习题课改到三教204"), at(14, 0));
    db.addGroup(kGroup, kMember, QStringLiteral("记得带上第五章的作业"), at(14, 0, 20));
    db.addGroup(kGroup, kMember, QStringLiteral("老师说要点名"), at(14, 1));
    db.addGroup(kGroup, kMe, QStringLiteral("收到，谢谢班长"), at(14, 2));
    openGroup(true);
    auto notice = std::make_shared<GroupMsg>();
    notice->strGid = kGroup;
    notice->type = 10004;
    notice->subType = 11;
    notice->setTime(at(14, 3));
    notice->text = QStringLiteral("{\"title\":\"王芳 加入了群\"}");
    ChatMsgProcess::decodeMessageContent(notice);
    GroupDao::instance().addGroupMsg(notice);
    UserTableAccess::postEvent(GroupChatMsgDecorator::kGroupNoticeEvent, QVariant::fromValue(notice));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shows(notice); }));
    advance(std::chrono::milliseconds(500));

    // The member's three messages form one run: first, middle, last.
    QList<quint64> merges;
    for (const MsgBasePtr& message : shownMessages())
        if (message->fromUid == kMember)
            merges.append(message->judgeMerge);
    EXPECT_EQ(merges, (QList<quint64>{1, 2, 3}));
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("group_chat_merged_run_and_notice.png")).isNull());
}
