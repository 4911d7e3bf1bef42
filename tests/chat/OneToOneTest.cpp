// The one-to-one chat: messages and typing notices that reach it while it is open, the
// conversation row's events, and the friend-news card.
#include "ChatScreenTest.h"

#include "chat/controller/TextCellHandlers.h"

#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

using namespace chattest;

namespace {

class OneToOneTest : public ChatScreenTest {
protected:
    ChatMsgPtr typing(quint64 from)
    {
        auto notice = std::make_shared<ChatMsg>();
        notice->type = ChatMsgDecorator::kTypingType;
        notice->fromUid = from;
        notice->toUid = from == kPeer ? kMe : kPeer;
        notice->friendUid = kPeer;
        notice->setTime(at(12));
        UserTableAccess::postEvent(MsgDao::kMsgStoredEvent, QVariant::fromValue(notice));
        return notice;
    }
    bool lastIsTyping() const
    {
        const auto* last = screen->arrChatMsg().isEmpty() ? nullptr : std::get_if<MsgBasePtr>(&screen->arrChatMsg().last());
        return last && (*last)->type == ChatMsgDecorator::kTypingType;
    }
};

} // namespace

TEST_F(OneToOneTest, StoredMessagesOfThePeerAreAppendedAndAcknowledgedTheUsersOwnOnlyAppended)
{
    db.addChat(QStringLiteral("earlier"), at(9));
    openChat();
    struct Case {
        const char* name;
        bool fromMe;
        bool acknowledged;
    };
    for (const Case c : {Case{"the peer's message", false, true}, Case{"an own copy from another point", true, false}}) {
        SCOPED_TRACE(c.name);
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = c.fromMe ? kMe : kPeer;
        message->toUid = c.fromMe ? kPeer : kMe;
        message->friendUid = kPeer;
        message->text = QStringLiteral("live");
        message->setTime(at(9, 1));
        ASSERT_TRUE(MsgDao::instance().addChatMsg(message));
        ASSERT_TRUE(testsupport::waitUntil([&] { return shows(message); }));
        if (c.acknowledged) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return MsgDao::instance().msgFor(message->dbId)->isAck; }));
        } else {
            testsupport::spinFor(std::chrono::milliseconds(100));
            EXPECT_FALSE(MsgDao::instance().msgFor(message->dbId)->isAck);
        }
    }
}

TEST_F(OneToOneTest, AnotherPersonsMessageIsNeitherShownNorAcknowledgedNorRead)
{
    openChat();
    const auto received = [](quint64 from, int minute) {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = from;
        message->toUid = kMe;
        message->friendUid = from;
        message->text = QStringLiteral("live");
        message->setTime(at(9, minute));
        EXPECT_TRUE(MsgDao::instance().addChatMsg(message));
        return message;
    };
    const ChatMsgPtr other = received(kPeer + 1, 2);
    // The peer's message after it: once that one is shown and its acknowledgement has run, so has
    // anything the chat did with the other person's.
    const ChatMsgPtr marker = received(kPeer, 3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shows(marker) && MsgDao::instance().msgFor(marker->dbId)->isAck; }));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    EXPECT_FALSE(shows(other));
    const ChatMsgPtr stored = MsgDao::instance().msgFor(other->dbId);
    EXPECT_FALSE(stored->isAck);
    EXPECT_FALSE(stored->isRead);
}

TEST_F(OneToOneTest, AMessageWithinFiveSecondsTakesTheTypingRow)
{
    db.addChat(QStringLiteral("earlier"), at(9));
    ChatMsgDecorator* head = openChat();
    typing(kPeer);
    ASSERT_TRUE(testsupport::waitUntil([&] { return lastIsTyping(); }));
    const qsizetype rows = screen->arrChatMsg().size();
    advance(std::chrono::seconds(4));
    const ChatMsgPtr message = db.addChat(QStringLiteral("after a long silence"), at(15));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shows(message); }));
    EXPECT_EQ(screen->arrChatMsg().size(), rows) << "the message takes the typing row, no time row";
    EXPECT_FALSE(head->hasTypingTimer());
    advance(std::chrono::seconds(2));
    EXPECT_TRUE(shows(message));
}

TEST_F(OneToOneTest, TwoTypingNoticesKeepOneRowUntilFiveSecondsAfterTheSecond)
{
    openChat();
    typing(kPeer);
    ASSERT_TRUE(testsupport::waitUntil([&] { return lastIsTyping(); }));
    advance(std::chrono::seconds(3));
    typing(kPeer);
    testsupport::spinFor(std::chrono::milliseconds(20));
    EXPECT_EQ(screen->arrChatMsg().size(), 1);
    advance(std::chrono::milliseconds(4900));
    EXPECT_TRUE(lastIsTyping());
    advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(screen->arrChatMsg().isEmpty());
}

TEST_F(OneToOneTest, TypingFromTheUsersOtherPointIsIgnored)
{
    openChat();
    typing(kMe);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(screen->arrChatMsg().isEmpty());
}

TEST_F(OneToOneTest, DeletingTheConversationElsewhereEmptiesOnlyThisChat)
{
    struct Case {
        int type;
        quint64 id;
        bool emptied;
    };
    db.addChats(3, at(9));
    openChat();
    for (const Case c : {Case{4001, kPeer, false}, Case{4000, kPeer + 1, false}, Case{4000, kPeer, true}}) {
        UserTableAccess::postEvent(MsgDao::kConversationDeletedEvent,
                                   QVariantMap{{QStringLiteral("type"), c.type}, {QStringLiteral("ex_id"), QString::number(c.id)}});
        testsupport::spinFor(std::chrono::milliseconds(30));
        EXPECT_EQ(screen->arrChatMsg().isEmpty(), c.emptied) << c.type << " " << c.id;
    }
}

TEST_F(OneToOneTest, LeavingPostsTheNewestRealMessageAndNothingForNotesOnly)
{
    RowEventRecorder events{ChatMsgDecorator::kRecentLastMessageEvent, ChatMsgDecorator::kRecentRemovedEvent};
    db.addChat(QStringLiteral("news"), at(9));
    ChatMsgDecorator* head = openChat();
    for (const MsgDisplayItem& row : screen->arrChatMsg())
        if (const auto* m = std::get_if<MsgBasePtr>(&row))
            (*m)->subType = 11;
    head->removeFromParentViewController();
    EXPECT_TRUE(events.events().isEmpty());

    const ChatMsgPtr real = db.addChat(QStringLiteral("real"), at(9, 1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shows(real); }));
    head->removeFromParentViewController();
    ASSERT_EQ(events.events().size(), 1);
    EXPECT_EQ(events.events().first().first, ChatMsgDecorator::kRecentLastMessageEvent);
    EXPECT_EQ(events.events().first().second, real);
}

TEST_F(OneToOneTest, DeletingTheNewestPosts2100AndTheOnlyOneWithNothingStored2160)
{
    RowEventRecorder events{ChatMsgDecorator::kRecentLastMessageEvent, ChatMsgDecorator::kRecentRemovedEvent};
    const ChatMsgPtr older = db.addChat(QStringLiteral("older"), at(9));
    const ChatMsgPtr newer = db.addChat(QStringLiteral("newer"), at(9, 1));
    openChat();
    screen->cellHandler()->menuItemDelete(shown(newer));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.events().size() == 1; }));
    EXPECT_EQ(events.events().at(0).first, ChatMsgDecorator::kRecentLastMessageEvent);
    ASSERT_TRUE(events.events().at(0).second);
    EXPECT_EQ(events.events().at(0).second->dbId, older->dbId);

    screen->cellHandler()->menuItemDelete(shown(older));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.events().size() == 2; }));
    EXPECT_EQ(events.events().at(1).first, ChatMsgDecorator::kRecentRemovedEvent);
    ASSERT_TRUE(events.events().at(1).second);
    EXPECT_EQ(events.events().at(1).second->dbId, older->dbId);
}

TEST_F(OneToOneTest, APeerWhoIsNoFriendGetsTheNoteWithTheirIdAfterOneSecond)
{
    ChatMsgDecorator::setFriendCheck([](quint64) { return false; });
    openChat();
    EXPECT_TRUE(screen->arrChatMsg().isEmpty());
    // The note is made in the background, then waits a second on the clock.
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    EXPECT_TRUE(screen->arrChatMsg().isEmpty());
    advance(std::chrono::milliseconds(1100));
    ASSERT_EQ(screen->arrChatMsg().size(), 2);
    const MsgBasePtr note = std::get<MsgBasePtr>(screen->arrChatMsg().last());
    EXPECT_EQ(note->subType, 11u);
    EXPECT_TRUE(note->text.contains(QString::number(kPeer))) << note->text.toStdString();
    EXPECT_FALSE(MsgDao::instance().msgFor(note->dbId)) << "the note is never stored";
}

TEST_F(OneToOneTest, FriendNewsBecomesAStoredCardAskedForSinceTheNewestCard)
{
    struct Case {
        const char* business;
        bool card;
        QString decodeText;
    };
    const Case cases[] = {
        {"MICROBLOG", true, platform::format(platform::localizedString(QStringLiteral("User_update_microblog")), QString::number(kPeer))},
        {"SIGNATURE", true, QStringLiteral("新签名")},
        {"PHOTO", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.business);
        const QVariantMap answer{{QStringLiteral("business"), QString::fromLatin1(c.business)},
                                 {QStringLiteral("uid"), kPeer},
                                 {QStringLiteral("time"), qint64(at(9))},
                                 {QStringLiteral("detail"), QStringLiteral("新签名")}};
        const ChatMsgPtr note = ChatMsgDecorator::makeFriendNewsNote(answer);
        ASSERT_EQ(bool(note), c.card);
        if (!note)
            continue;
        EXPECT_EQ(note->type, 195u);
        EXPECT_EQ(note->subType, 11u);
        EXPECT_EQ(note->decodeText, c.decodeText);
        EXPECT_EQ(QJsonDocument::fromJson(note->text.toUtf8()).object().value(QStringLiteral("checkTime")).toInteger(), at(9));
    }

    QList<quint64> asked;
    std::mutex mutex;
    ChatMsgDecorator::setFriendNewsSource([&](quint64 uid, quint64 checkTime) -> std::optional<QVariantMap> {
        std::lock_guard lock(mutex);
        asked.append(checkTime);
        return QVariantMap{{QStringLiteral("business"), QStringLiteral("SIGNATURE")},
                           {QStringLiteral("uid"), uid},
                           {QStringLiteral("time"), qint64(at(9))},
                           {QStringLiteral("detail"), QStringLiteral("新签名")}};
    });
    openChat(std::make_unique<DynamicCellHandler>(nullptr, nullptr));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->arrChatMsg().isEmpty(); }));
    const MsgBasePtr card = std::get<MsgBasePtr>(screen->arrChatMsg().last());
    EXPECT_EQ(card->subType, 11u);
    EXPECT_GT(card->dbId, 0u) << "stored";
    EXPECT_GT(screen->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(int(screen->arrChatMsg().size()) - 1, 0)).height(), 0);

    // The next opening asks for news after the stored card's time.
    window->setRootViewController(nullptr);
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    openChat();
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    std::lock_guard lock(mutex);
    EXPECT_EQ(asked, (QList<quint64>{0, quint64(at(9))}));
}
