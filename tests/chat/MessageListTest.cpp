#include "ChatScreenTest.h"

#include "message/db/MsgDao.h"

#include "uikit/UIButton.h"
#include "uikit/UIActivityIndicatorView.h"

#include "platform/Clock.h"

using namespace chattest;

namespace {

class MessageListTest : public ChatScreenTest {
protected:
    // A received message of the peer, not stored.
    static ChatMsgPtr incoming(quint32 time, quint64 rowId)
    {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = kPeer;
        message->friendUid = kPeer;
        message->text = QStringLiteral("hi");
        message->dbId = rowId;
        message->setTime(time);
        return message;
    }

    int timeRows() const
    {
        int count = 0;
        for (const MsgDisplayItem& row : screen->arrChatMsg())
            count += std::holds_alternative<QString>(row) ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(MessageListTest, AShortFirstPageRemovesTheSpinnerAtOnceAFullOneKeepsItUntilAnEmptyPull)
{
    struct Case {
        int stored;
        bool headerAfterFirst;
    };
    for (const Case c : {Case{14, false}, Case{15, true}}) {
        SCOPED_TRACE(c.stored);
        const quint64 peer = kPeer + quint64(c.stored);
        db.addChats(c.stored, at(9), peer);
        screen = static_cast<MessageViewController*>(ChatScreens().createChatController(peer, 0));
        auto* head = static_cast<ChatMsgDecorator*>(screen->imDecoratorController());
        head->setPageMessageCount(15);
        auto recorder = std::make_shared<RecordingDecorator>();
        recording = recorder.get();
        head->setPreviousDecorator(recorder);
        window->setRootViewController(screen);
        ASSERT_TRUE(testsupport::waitUntil([&] { return recording->ended > 0; }));
        EXPECT_EQ(head->isAllLoaded(), !c.headerAfterFirst);
        EXPECT_EQ(screen->tableView()->tableHeaderView() != nullptr, c.headerAfterFirst);
        EXPECT_EQ(screen->arrChatMsg().size(), c.stored + 1); // one minute apart: one time row
        if (c.headerAfterFirst) {
            head->scrollViewDidScrollToTop(screen->tableView());
            ASSERT_TRUE(testsupport::waitUntil([&] { return !head->isLoading(); }));
            EXPECT_TRUE(head->isAllLoaded());
            EXPECT_EQ(screen->tableView()->tableHeaderView(), nullptr);
            EXPECT_EQ(screen->arrChatMsg().size(), c.stored + 1);
        }
        window->setRootViewController(nullptr);
    }
    screen = nullptr;
}

TEST_F(MessageListTest, PullsPageBackThroughTheHistoryByRowId)
{
    const QList<ChatMsgPtr> stored = db.addChats(45, at(8));
    ChatMsgDecorator* head = openChat();
    EXPECT_EQ(head->maxId(), stored.at(25)->dbId);
    for (int pages = 2; pages <= 3; ++pages) {
        head->scrollViewDidScrollToTop(screen->tableView());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !head->isLoading(); }));
    }
    QList<quint64> ids;
    for (const MsgDisplayItem& row : screen->arrChatMsg())
        if (const auto* message = std::get_if<MsgBasePtr>(&row))
            ids.append((*message)->dbId);
    ASSERT_EQ(ids.size(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(ids.at(i), stored.at(i)->dbId);
    EXPECT_TRUE(head->isAllLoaded());
}

TEST_F(MessageListTest, AScrollToTopTapDuringTheFirstLoadStartsNoSecondLoad)
{
    db.addChats(30, at(8));
    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    auto* head = static_cast<ChatMsgDecorator*>(screen->imDecoratorController());
    auto recorder = std::make_shared<RecordingDecorator>();
    recording = recorder.get();
    head->setPreviousDecorator(recorder);
    window->setRootViewController(screen); // the first load is queued, not yet done
    ASSERT_TRUE(head->isLoading());
    head->scrollViewDidScrollToTop(screen->tableView());
    head->startLoading();
    ASSERT_TRUE(testsupport::waitUntil([&] { return recording->ended > 0 && !head->isLoading(); }));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(screen->arrChatMsg().size(), 21);
}

TEST_F(MessageListTest, NewMessagesGetATimeRowOnlyAfterMoreThan300Seconds)
{
    struct Case {
        const char* name;
        qint64 gap;
        bool timeRow;
    };
    const Case cases[] = {
        {"300 s", 300, false},
        {"301 s", 301, true},
        {"earlier than the one before", -120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.addChat(QStringLiteral("first"), at(10));
        ChatMsgDecorator* head = openChat();
        const int before = timeRows();
        head->addNewMessage(incoming(quint32(qint64(at(10)) + c.gap), 1000));
        EXPECT_EQ(timeRows() - before, c.timeRow ? 1 : 0);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), screen->arrChatMsg().size());
        MsgDao::instance().deleteAllMsgWithUid(kPeer);
        window->setRootViewController(nullptr);
    }
    screen = nullptr;
}

TEST_F(MessageListTest, AMessageWithoutTimeIsStampedNowAndTheFirstGetsItsTimeRow)
{
    ChatMsgDecorator* head = openChat();
    ASSERT_TRUE(screen->arrChatMsg().isEmpty());
    const ChatMsgPtr message = incoming(0, 77);
    head->addNewMessage(message);
    EXPECT_EQ(message->time(), quint32(platform::Clock::shared().now().toSecsSinceEpoch()));
    ASSERT_EQ(screen->arrChatMsg().size(), 2);
    EXPECT_EQ(std::get<QString>(screen->arrChatMsg().first()), MsgBaseUtil::timeRowText(message->time()));
    EXPECT_EQ(head->maxId(), 77u);
}

TEST_F(MessageListTest, OnesOwnMessageAddedWhileScrolledUpIsBroughtIntoSightAndNotCounted)
{
    db.addChats(40, at(8));
    ChatMsgDecorator* head = openChat();
    UITableView* table = screen->tableView();
    table->setContentOffset(QPointF(0, 0));
    head->addNewMessage(incoming(at(12), 6000));
    ASSERT_EQ(head->unreadCount(), 1u) << "another's message while scrolled up is counted";

    // A thank-you sent from a panel, with no keyboard up.
    const ChatMsgPtr own = incoming(at(12) + 1, 6001);
    own->isSendByMe = true;
    head->addNewMessage(own);
    advance(std::chrono::seconds(1));
    EXPECT_EQ(head->unreadCount(), 0u);
    EXPECT_TRUE(head->unreadContainerView()->isHidden());
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_EQ(visible.last().row(), screen->arrChatMsg().size() - 1);
}

TEST_F(MessageListTest, TheUnreadButtonCountsTo99WhileScrolledUpAndClearsWhenTapped)
{
    db.addChats(40, at(8));
    ChatMsgDecorator* head = openChat();
    UITableView* table = screen->tableView();
    table->setContentOffset(QPointF(0, 0));
    for (int i = 0; i < 105; ++i)
        head->addNewMessage(incoming(at(12) + quint32(i), 5000 + quint64(i)));
    EXPECT_EQ(head->unreadCount(), 99u);
    EXPECT_FALSE(head->unreadContainerView()->isHidden());

    uikittest::tapView(head->unreadButton());
    advance(std::chrono::seconds(1));
    EXPECT_EQ(head->unreadCount(), 0u);
    EXPECT_TRUE(head->unreadContainerView()->isHidden());
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_EQ(visible.last().row(), screen->arrChatMsg().size() - 1);
}

TEST_F(MessageListTest, ScrollingDownLowersTheCounterToTheRowsStillBelow)
{
    db.addChats(40, at(8));
    ChatMsgDecorator* head = openChat();
    UITableView* table = screen->tableView();
    table->setContentOffset(QPointF(0, 0));
    for (int i = 0; i < 10; ++i)
        head->addNewMessage(incoming(at(12) + quint32(i), 5000 + quint64(i)));
    ASSERT_EQ(head->unreadCount(), 10u);
    const qreal bottom = table->contentSize().height() - table->bounds().height();
    table->setContentOffset(QPointF(0, bottom - 3 * 50 - 10));
    EXPECT_EQ(head->unreadCount(), 3u);
}

TEST_F(MessageListTest, WithTheKeyboardUpEveryNewMessageScrollsIntoView)
{
    db.addChats(40, at(8));
    ChatMsgDecorator* head = openChat();
    UITableView* table = screen->tableView();
    table->setContentInset(UIEdgeInsets{0, 0, 216, 0});
    table->setContentOffset(QPointF(0, 0));
    for (int i = 0; i < 3; ++i) {
        head->addNewMessage(incoming(at(12) + quint32(i), 5000 + quint64(i)));
        advance(std::chrono::seconds(1));
        EXPECT_EQ(head->unreadCount(), 0u);
        EXPECT_EQ(table->indexPathsForVisibleRows().last().row(), screen->arrChatMsg().size() - 1);
    }
}

TEST_F(MessageListTest, SixGroupMessagesOfOneSenderMakeARunOfFiveAndANewOne)
{
    ChatMsgDecorator* head = openChat();
    screen->setContentType(1);
    QList<GroupMsgPtr> run;
    for (int i = 0; i < 6; ++i) {
        auto message = std::make_shared<GroupMsg>();
        message->strGid = QStringLiteral("9001");
        message->fromUid = 3000009;
        message->dbId = 100 + quint64(i);
        message->setTime(at(10) + quint32(30 * i));
        head->addNewMessage(message);
        run.append(message);
    }
    const quint64 expected[] = {1, 2, 3, 4, 5, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(run.at(i)->judgeMerge, expected[i]) << i;
    EXPECT_FALSE(run.at(4)->isHaveNext);
    EXPECT_TRUE(run.at(3)->isHaveNext);
    EXPECT_EQ(timeRows(), 1);
}

TEST_F(MessageListTest, AMessageLeftSendingAndUnknownToTheImLayerTurnsFailedForGood)
{
    const ChatMsgPtr stuck = db.addChat(QStringLiteral("lost"), at(10), true, kPeer, MsgBase::Sending);
    ASSERT_TRUE(stuck);
    openChat();
    auto shown = [&]() -> MsgBasePtr {
        for (const MsgDisplayItem& row : screen->arrChatMsg())
            if (const auto* message = std::get_if<MsgBasePtr>(&row); message && (*message)->dbId == stuck->dbId)
                return *message;
        return nullptr;
    };
    ASSERT_TRUE(shown());
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown()->sendStatus() == MsgBase::Failed; }));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const ChatMsgPtr stored = MsgDao::instance().msgFor(stuck->dbId);
        return stored && stored->sendStatus() == MsgBase::Failed;
    }));

    window->setRootViewController(nullptr);
    openChat();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->sendStatus(), MsgBase::Failed);
}
