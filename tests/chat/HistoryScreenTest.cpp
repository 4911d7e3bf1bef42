// The stored-history screens of a peer and of a group: counting, the paging bar's moves and
// their guards, one read at a time under quick taps, the time rows of a page, and clearing.
#include "ChatScreenTest.h"

#include "chat/controller/ChatHistoryDecorator.h"
#include "chat/controller/GroupHistoryDecorator.h"
#include "chat/view/HistoryToolBarView.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "group/core/GroupInterface.h"
#include "message/ChatMsgProcess.h"
#include "message/MsgBaseUtil.h"
#include "message/db/GroupDao.h"
#include "message/db/MsgDao.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

using namespace chattest;
using namespace Qt::StringLiterals;

namespace history_screen_test {

const QString kGroup = u"501"_s;

class HistoryScreenTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        GroupInterface::registerInterface(InterfaceFactory::factory());
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = kGroup.toUInt();
        group->dwType = 3841;
        group->strName = u"高数学习小组"_s;
        group->bIsAlreadyJoin = true;
        GroupInterface::singleton()->saveGroupInfo(group);
    }

    // Opens a history screen made by the factory and waits for its count and its first page.
    HistoryPagingDecorator* openHistory(UIViewController* made)
    {
        screen = static_cast<MessageViewController*>(made);
        showChatScreen(*window, screen, recording);
        settle();
        return pager();
    }
    HistoryPagingDecorator* openPeerHistory() { return openHistory(ChatScreens().createChatHistoryController(kPeer, 0)); }
    HistoryPagingDecorator* openGroupHistory(const QString& gid = kGroup)
    {
        return openHistory(ChatScreens().createGroupHistoryController(gid));
    }

    HistoryPagingDecorator* pager() const { return static_cast<HistoryPagingDecorator*>(screen->imDecoratorController()); }
    HistoryToolBarView* bar() const { return pager()->historyToolBarView(); }
    QString label() const { return bar()->lbPageInfo()->text(); }
    // Waits for every count, read and deletion queued.
    static void settle() { testsupport::waitUntil([] { return pendingDispatchCount() == 0; }); }

    void press(UIButton* button)
    {
        uikittest::tapView(button);
        settle();
    }
    UIButton* buttonFor(char move) const
    {
        switch (move) {
        case 'F': return bar()->btnFirstPage();
        case 'P': return bar()->btnPreviousPage();
        case 'N': return bar()->btnNextPage();
        default: return bar()->btnLastPage();
        }
    }
    // The shown messages' row ids, oldest first.
    QList<quint64> shownIds() const
    {
        QList<quint64> ids;
        for (const MsgBasePtr& message : shownMessages())
            ids.append(message->dbId);
        return ids;
    }
    static QList<quint64> idsOf(const QList<ChatMsgPtr>& messages, qsizetype from, qsizetype to)
    {
        QList<quint64> ids;
        for (qsizetype i = from; i <= to; ++i)
            ids.append(messages[i]->dbId);
        return ids;
    }
    bool pagingEnabled() const
    {
        for (UIButton* button : {bar()->btnFirstPage(), bar()->btnPreviousPage(), bar()->btnNextPage(), bar()->btnLastPage()})
            if (!button->isEnabled())
                return false;
        return true;
    }
    UIButton* clearButton() const { return screen->navigationHeader()->rightButton(); }
    void confirmClear(const char* key = "Common_msg_Confirm")
    {
        screen->imDecoratorController()->rightHeaderButtonClick();
        ASSERT_TRUE(pager()->clearAlert());
        advance(std::chrono::milliseconds(500)); // shown
        uikittest::pressAlertButton(pager()->clearAlert(), platform::localizedString(QString::fromLatin1(key)));
        advance(std::chrono::milliseconds(500));
        settle();
    }
};

TEST_F(HistoryScreenTest, TheBarMovesThroughThePagesOfFifteenFromTheNewest)
{
    struct Case {
        const char* what;
        int stored;
        QString moves;
        // After each move: the label and the shown messages (indexes of the stored, oldest 0).
        QStringList labels;
        QList<std::pair<int, int>> pages;
    };
    const QList<Case> cases = {
        {"31 messages: next, last and back", 31, u"NLP"_s, {u"2/3"_s, u"3/3"_s, u"2/3"_s}, {{1, 15}, {0, 0}, {1, 15}}},
        {"30 messages: two full pages", 30, u"L"_s, {u"2/2"_s}, {{0, 14}}},
        {"previous on page 1 and next on the last change nothing", 16, u"PLNF"_s,
         {u"1/2"_s, u"2/2"_s, u"2/2"_s, u"1/2"_s}, {{1, 15}, {0, 0}, {0, 0}, {1, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeChatScreen(*window);
        MsgDao::instance().deleteAllMsgWithUid(kPeer);
        const QList<ChatMsgPtr> stored = db.addChats(c.stored, at(8));
        openPeerHistory();
        const int newest = c.stored - 1;
        EXPECT_EQ(label(), u"1/%1"_s.arg((c.stored + 14) / 15));
        EXPECT_EQ(shownIds(), idsOf(stored, std::max(0, c.stored - 15), newest)) << "page 1: the newest 15";
        EXPECT_EQ(pager()->idCurMax(), stored[newest]->dbId);
        EXPECT_TRUE(pagingEnabled());
        EXPECT_TRUE(clearButton()->isEnabled());
        for (qsizetype i = 0; i < c.moves.size(); ++i) {
            SCOPED_TRACE(c.moves.at(i).toLatin1());
            press(buttonFor(c.moves.at(i).toLatin1()));
            EXPECT_EQ(label(), c.labels[i]);
            EXPECT_EQ(shownIds(), idsOf(stored, c.pages[i].first, c.pages[i].second));
        }
    }
}

TEST_F(HistoryScreenTest, AnEmptyHistoryDisablesTheBarAndTheClearButton)
{
    struct Case {
        const char* what;
        bool group;
        QString label;
    };
    for (const Case& c : {Case{"a peer shows 0/0", false, u"0/0"_s}, Case{"a group shows nothing", true, QString()}}) {
        SCOPED_TRACE(c.what);
        closeChatScreen(*window);
        HistoryPagingDecorator* history = c.group ? openGroupHistory() : openPeerHistory();
        EXPECT_EQ(label(), c.label);
        EXPECT_EQ(history->pageCount(), 0);
        for (UIButton* button : {bar()->btnFirstPage(), bar()->btnPreviousPage(), bar()->btnNextPage(), bar()->btnLastPage()})
            EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(clearButton()->isEnabled());
        history->turn2PrePage();
        settle();
        EXPECT_EQ(history->pageCur(), 0);
        EXPECT_TRUE(shownMessages().isEmpty());
    }
}

TEST_F(HistoryScreenTest, TheScreenHasItsBarBelowTheTableAndNoSpinnerHeader)
{
    db.addChats(3, at(8));
    openPeerHistory();
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(),
              platform::localizedString(u"ChatHistoryViewController_lb_Title"_s));
    EXPECT_EQ(screen->tableView()->frame(), QRectF(0, 64, 320, 568 - 64 - 36 + 1));
    EXPECT_EQ(bar()->frame(), QRectF(0, 568 - 36, 320, 49));
    EXPECT_EQ(bar()->btnLastPage()->frame(), QRectF(3 * 65 + 60, 0, 65, 36));
    EXPECT_EQ(bar()->lbPageInfo()->frame(), QRectF(130, 0, 60, 36));
    EXPECT_FALSE(screen->tableView()->tableHeaderView());
    EXPECT_EQ(label(), u"1/1"_s);
    uikittest::saveGalleryImage(u"chat_history.png"_s);
}

TEST_F(HistoryScreenTest, QuickTapsEndWithTheLabelAndThePageInStep)
{
    const QList<ChatMsgPtr> stored = db.addChats(61, at(8)); // 5 pages
    HistoryPagingDecorator* history = openPeerHistory();
    // Three moves asked before any page arrives: each starts from the page its predecessor brought.
    history->turn2NextPage();
    history->turn2NextPage();
    history->turn2PrePage();
    EXPECT_EQ(label(), u"2/5"_s) << "the label of the page being read";
    settle();
    EXPECT_FALSE(history->isReadingPage());
    EXPECT_EQ(label(), u"2/5"_s);
    EXPECT_EQ(shownIds(), idsOf(stored, 31, 45));
    history->turn2LastPage();
    history->turn2NextPage(); // on the last page by then: nothing
    settle();
    EXPECT_EQ(label(), u"5/5"_s);
    EXPECT_EQ(shownIds(), idsOf(stored, 0, 0));
}

TEST_F(HistoryScreenTest, APageHasATimeRowWhereTheGapPassesFiveMinutesOrGoesBack)
{
    const quint32 start = at(9);
    // Stored in this order (row ids rising); times as the peer's clock had them.
    const ChatMsgPtr first = db.addChat(u"a"_s, start);
    const ChatMsgPtr late = db.addChat(u"b"_s, start + 301);
    const ChatMsgPtr close = db.addChat(u"c"_s, start + 601);
    const ChatMsgPtr older = db.addChat(u"d"_s, start + 600);
    openPeerHistory();
    const MsgDisplayList expected = {MsgBaseUtil::timeRowText(start), first,
                                     MsgBaseUtil::timeRowText(start + 301), late, close,
                                     MsgBaseUtil::timeRowText(start + 600), older};
    ASSERT_EQ(screen->arrChatMsg().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        if (const auto* text = std::get_if<QString>(&expected[i]))
            EXPECT_EQ(std::get<QString>(screen->arrChatMsg()[i]), *text);
        else
            EXPECT_EQ(std::get<MsgBasePtr>(screen->arrChatMsg()[i])->dbId, std::get<MsgBasePtr>(expected[i])->dbId);
    }
}

TEST_F(HistoryScreenTest, ApplicationMessagesShowOnPageOneOnlyAndOutliveClearing)
{
    const QList<ChatMsgPtr> older = db.addChats(15, at(8));
    auto order = std::make_shared<ChatMsg>();
    order->type = 101;
    order->friendUid = order->fromUid = kPeer;
    order->toUid = kMe;
    order->text = u"<msg><title>工单</title></msg>"_s;
    order->setTime(at(10));
    ASSERT_TRUE(MsgDao::instance().addChatMsg(order));
    const ChatMsgPtr newest = db.addChat(u"newest"_s, at(11));
    HistoryPagingDecorator* history = openPeerHistory();
    EXPECT_EQ(label(), u"1/2"_s) << "16 chat messages; the order is not counted";
    EXPECT_EQ(shownIds(), (idsOf(older, 2, 14) + QList<quint64>{order->dbId, newest->dbId}));
    press(bar()->btnNextPage());
    EXPECT_EQ(shownIds(), idsOf(older, 0, 1));
    press(bar()->btnPreviousPage());
    EXPECT_EQ(shownIds(), idsOf(older, 2, 14) + QList<quint64>{newest->dbId}) << "the order only on the first page";

    confirmClear();
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(label(), QString());
    EXPECT_FALSE(pagingEnabled());
    EXPECT_EQ(history->pageCount(), 0);
    EXPECT_TRUE(MsgDao::instance().getFrndMsgEarlierThan(kPeer, newest->dbId + 1, 50).isEmpty());
    const QList<ChatMsgPtr> left = MsgDao::instance().getFrndMsgWithErpEarlierThan(kPeer, newest->dbId + 1, 50);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first()->dbId, order->dbId);
}

TEST_F(HistoryScreenTest, ClearingAsksFirstAndCancelKeepsEverything)
{
    db.addChats(3, at(8));
    openPeerHistory();
    confirmClear("Common_msg_Cancel");
    EXPECT_EQ(shownMessages().size(), 3);
    EXPECT_EQ(MsgDao::instance().getLastFrndMsgs(kPeer, 10).size(), 3);
    EXPECT_EQ(label(), u"1/1"_s);

    confirmClear();
    EXPECT_TRUE(MsgDao::instance().getLastFrndMsgs(kPeer, 10).isEmpty());
    // The peer's clear button stays; a second clear finds nothing to delete.
    EXPECT_TRUE(clearButton()->isEnabled());
    confirmClear();
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(HistoryScreenTest, AGroupHistoryPagesEveryStoredRowOfTheGroup)
{
    QList<GroupMsgPtr> stored;
    for (int i = 0; i < 17; ++i)
        stored.append(db.addGroup(kGroup, i % 2 ? kMe : 3000003, u"message %1"_s.arg(i), at(8) + quint32(i) * 60));
    db.addGroup(u"502"_s, 3000003, u"elsewhere"_s, at(11));
    HistoryPagingDecorator* history = openGroupHistory();
    EXPECT_EQ(label(), u"1/2"_s);
    EXPECT_EQ(shownMessages().size(), 15);
    EXPECT_EQ(shownMessages().last()->dbId, stored.last()->dbId);
    for (const MsgBasePtr& message : shownMessages())
        EXPECT_EQ(std::static_pointer_cast<GroupMsg>(message)->judgeMerge, 0) << "bubbles are not merged";
    press(bar()->btnLastPage());
    ASSERT_EQ(shownMessages().size(), 2);
    EXPECT_EQ(shownMessages().first()->dbId, stored.first()->dbId);

    confirmClear();
    EXPECT_EQ(history->pageCount(), 0);
    EXPECT_TRUE(GroupDao::instance().getLastGroupMsgs(kGroup, 50).isEmpty());
    EXPECT_EQ(GroupDao::instance().getLastGroupMsgs(u"502"_s, 50).size(), 1);
    // With nothing left the group's clear button asks nothing.
    screen->imDecoratorController()->rightHeaderButtonClick();
    EXPECT_FALSE(history->clearAlert());
}

TEST_F(HistoryScreenTest, AGroupTheModuleDoesNotKnowShowsNoHistory)
{
    db.addGroup(u"777"_s, 3000003, u"unknown group"_s, at(8));
    HistoryPagingDecorator* history = openGroupHistory(u"777"_s);
    EXPECT_FALSE(static_cast<GroupHistoryDecorator*>(history)->groupInfo());
    EXPECT_EQ(history->pageCount(), 0);
    EXPECT_TRUE(shownMessages().isEmpty());
}

} // namespace history_screen_test
