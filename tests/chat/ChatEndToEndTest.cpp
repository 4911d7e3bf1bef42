// The one-to-one chat screen end to end: Alice's screen, offscreen in this process and driven
// like a finger, against the stand-in backend's IM server, with Bob's headless client (and
// Alice's own second point) as child processes. The screen pages back through the stored history
// 20 at a time; Bob's texts appear live under the time-row rule and are acknowledged to the
// server, so a fresh login of Alice fetches none of them again; his typing notice shows the
// typing row for 5 s of the shared clock; what Alice sends from her other point is appended and
// never acknowledged. The header shows the kinds of device Bob is logged in on, as his points come.
#include "ChatEndToEndTest.h"
#include "ChatFixtureDatabase.h"

#include "im/module/MsgNet.h"

#include "richtext/ImageManager.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace chattest;

TEST_F(ChatEndToEndTest, PagesTheHistoryShowsBobLiveAcknowledgedAndTheUsersOtherPointAppended)
{
    // Two days ago, a minute apart, both ways.
    const quint32 now = quint32(clock->now().toSecsSinceEpoch());
    QList<quint64> history;
    for (int i = 0; i < kHistory; ++i) {
        const ChatMsgPtr stored = ChatFixtureDatabase::storeChat(kAlice, kBob, u"第%1条"_s.arg(i + 1),
                                                                 now - 2 * 86400 + quint32(60 * i), i % 3 == 0);
        ASSERT_TRUE(stored);
        history.append(stored->dbId);
    }
    goOnline();
    const auto bob = startClient(u"bob"_s, kBob, kBobSid);
    ASSERT_TRUE(bob->isRunning());

    // The newest 20, then a pull for each 20 before them; the third page is short, so the
    // spinner goes.
    ChatMsgDecorator* head = openChat();
    advance(500ms);
    ASSERT_EQ(shownMessages().size(), 20);
    EXPECT_EQ(lastVisibleRow(), screen->arrChatMsg().size() - 1) << "opened at the newest";
    for (const int shown : {40, kHistory}) {
        SCOPED_TRACE(shown);
        pullForEarlierPage(head);
        ASSERT_EQ(shownMessages().size(), shown);
    }
    QList<quint64> ids;
    for (const MsgBasePtr& message : shownMessages())
        ids.append(message->dbId);
    EXPECT_EQ(ids, history);
    EXPECT_TRUE(head->isAllLoaded());
    EXPECT_EQ(screen->tableView()->tableHeaderView(), nullptr);

    // "你好" comes while the user reads the top: a time row after two days, the unread button;
    // a tap on it brings the newest into view.
    const int hello = receive(*bob, u"你好"_s);
    ASSERT_GE(hello, 0);
    EXPECT_EQ(hello, screen->arrChatMsg().size() - 1);
    EXPECT_TRUE(timeRowBefore(hello));
    EXPECT_EQ(head->unreadCount(), 1u);
    uikittest::tapView(head->unreadButton());
    advance(500ms);
    EXPECT_EQ(head->unreadCount(), 0u);
    EXPECT_EQ(lastVisibleRow(), hello);

    // Two smileys at once: no time row within 300 s; it scrolls into view.
    const QList<int> smileys = ImageManager::instance().arraySmileyKeys();
    ASSERT_GE(smileys.size(), 2);
    const QString faces = u"周末去看海吗[%1][%2]"_s.arg(ImageManager::instance().smileyNameForId(smileys.at(0)),
                                                     ImageManager::instance().smileyNameForId(smileys.at(1)));
    const int withFaces = receive(*bob, faces);
    ASSERT_GE(withFaces, 0);
    EXPECT_FALSE(timeRowBefore(withFaces));
    EXPECT_EQ(lastVisibleRow(), withFaces);
    int faceParts = 0;
    for (const QString& part : ChatMsgProcess::decodeMsg(*recordAt(withFaces)))
        faceParts += part.startsWith(u"<:"_s) && part.endsWith(u":>"_s) ? 1 : 0;
    EXPECT_EQ(faceParts, 2) << "both smileys came across as smileys";

    // A link 301 s later: a time row again.
    clock->advance(301s);
    const QString linkText = u"讲座在这里 http://news.example.edu.cn/talk/42"_s;
    const int link = receive(*bob, linkText);
    ASSERT_GE(link, 0);
    EXPECT_TRUE(timeRowBefore(link));
    EXPECT_EQ(lastVisibleRow(), link);
    EXPECT_TRUE(recordAt(link)->decodeText.contains(u"http://news.example.edu.cn/talk/42"_s));

    // Bob types: the typing row, no time row, for 5 s of the clock.
    const qsizetype rowsBeforeTyping = screen->arrChatMsg().size();
    ASSERT_TRUE(bob->command(u"typing %1"_s.arg(kAlice)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return lastRowIsTyping(); }, 60s));
    EXPECT_EQ(screen->arrChatMsg().size(), rowsBeforeTyping + 1);
    advance(500ms);
    EXPECT_EQ(lastVisibleRow(), int(rowsBeforeTyping));
    advance(4300ms);
    EXPECT_TRUE(lastRowIsTyping()) << "4.8 s after the notice";
    advance(300ms);
    EXPECT_FALSE(lastRowIsTyping());
    EXPECT_EQ(screen->arrChatMsg().size(), rowsBeforeTyping);

    // The chat closed, Bob writes once more: that one stays unacknowledged. A fresh login of
    // Alice on a second point fetches it, and none of what the screen showed.
    closeChatScreen(*window);
    screen = nullptr;
    const QString unseen = ChatMsgProcess::encodeMsg(u"还在吗"_s);
    ASSERT_TRUE(bob->command(u"text %1 还在吗"_s.arg(kAlice)));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<ChatMsgPtr> newest = MsgDao::instance().getLastFrndMsgs(kBob, 1);
        return !newest.isEmpty() && newest.first()->text == unseen;
    }, 60s));
    const auto otherPoint = startClient(u"alice-second"_s, kAlice, kAliceSid, 1000133);
    ASSERT_TRUE(otherPoint->isRunning());
    QList<QJsonObject> fetched;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !(fetched = otherPoint->rows(kBob)).isEmpty(); }, 60s));
    ASSERT_EQ(fetched.size(), 1) << "the three shown were acknowledged";
    EXPECT_EQ(fetched.first().value(u"text"_s).toString(), unseen);

    // The chat again: it acknowledges what it shows. Alice writes to Bob from her other point:
    // appended as her own, never acknowledged (Bob's next message, acknowledged after it on the
    // same link, bounds the wait).
    const qsizetype beforeReopening = acknowledgementsOf(kBob).size();
    head = openChat();
    advance(500ms);
    EXPECT_EQ(rowOf(unseen), screen->arrChatMsg().size() - 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return acknowledgementsOf(kBob).size() == beforeReopening + 1; }, 30s));
    const QString ownTyped = u"我在电脑上，马上到"_s;
    ASSERT_TRUE(otherPoint->command(u"text %1 %2"_s.arg(kBob).arg(ownTyped)));
    const QString own = ChatMsgProcess::encodeMsg(ownTyped);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowOf(own) >= 0; }, 60s));
    const int ownRow = rowOf(own);
    EXPECT_EQ(ownRow, screen->arrChatMsg().size() - 1);
    EXPECT_TRUE(recordAt(ownRow)->isSendByMe);
    EXPECT_TRUE(testsupport::waitUntil([&] { return pendingDispatchCount() == 0; }, 30s));
    drainServiceQueue();
    const int after = receive(*bob, u"好的"_s);
    EXPECT_EQ(after, ownRow + 1);
    EXPECT_TRUE(acknowledgementsOf(kAlice).isEmpty()) << "the user's own message is never acknowledged";
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const QList<QJsonObject> bobRows = bob->rows(kAlice);
        return std::any_of(bobRows.cbegin(), bobRows.cend(),
                           [&](const QJsonObject& row) { return row.value(u"text"_s).toString() == own; });
    }, 60s)) << "Bob has it";
}

TEST_F(ChatEndToEndTest, TheHeaderFollowsBobsPointsFromHisPhoneToHisComputerAndPhone)
{
    // A point's description starts with the product's id, whose code names the kind of device.
    constexpr quint32 kPhonePoint = 113;
    constexpr quint32 kComputerPoint = 112;
    goOnline();
    const auto phone = startClient(u"bob-phone"_s, kBob, kBobSid, kPhonePoint);
    ASSERT_TRUE(phone->isRunning());

    openChat();
    const auto header = [this] { return screen->lblLV()->text(); };
    ASSERT_TRUE(testsupport::waitUntil([&] { return header() == u"Mobile"_s; }, 60s)) << header().toStdString();

    const auto computer = startClient(u"bob-computer"_s, kBob, kBobSid, kComputerPoint);
    ASSERT_TRUE(computer->isRunning());
    ASSERT_TRUE(testsupport::waitUntil([&] { return header() == u"PC\nMobile"_s; }, 60s)) << header().toStdString();
}
