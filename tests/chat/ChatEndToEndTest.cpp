// The one-to-one chat screen end to end: Alice's screen, offscreen in this process and driven
// like a finger, against the stand-in backend's IM server, with Bob's headless client (and
// Alice's own second point) as child processes. The screen pages back through the stored history
// 20 at a time; Bob's texts appear live under the time-row rule and are acknowledged to the
// server, so a fresh login of Alice fetches none of them again; his typing notice shows the
// typing row for 5 s of the shared clock; what Alice sends from her other point is appended and
// never acknowledged.
#include "ChatFixtureDatabase.h"
#include "ChatScreenTest.h"
#include "ImClientProcess.h"
#include "ImHandlerFixture.h"

#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "richtext/ImageManager.h"

#include <QCoreApplication>

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace chattest;

namespace {

class ChatEndToEndTest : public ImHandlerFixture {
protected:
    static constexpr int kHistory = 45;

    void SetUp() override
    {
        m_useScriptedServer = false;
        ImHandlerFixture::SetUp();
        m_service->setContext(std::make_shared<IMModuleServiceContext>(m_service->context()));
        environment.emplace();
        window = std::make_unique<UIWindow>();
        window->setBackgroundColor(Qt::white);
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (window)
            closeChatScreen(*window);
        screen = nullptr;
        window.reset();
        environment.reset();
        ImHandlerFixture::TearDown();
    }

    // Moves the virtual clock in frame-sized steps, so the table's animations run.
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }

    // A headless client online against the IM server: Bob, or Alice on a point of her own.
    std::unique_ptr<ImClientProcess> startClient(const QString& folder, quint64 uid, const QString& sid, quint32 appId = 0)
    {
        ImClientProcess::Options options{m_folder.filePath(folder), m_imServer->port(), uid, sid, kUnit, {}};
        options.appId = appId;
        auto client = std::make_unique<ImClientProcess>(options);
        const auto online = client->command(u"online"_s);
        EXPECT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << client->errors().toStdString();
        return client;
    }

    ChatMsgDecorator* openChat()
    {
        screen = openChatScreen(*window, kBob, recording);
        return static_cast<ChatMsgDecorator*>(screen->imDecoratorController());
    }

    // The records the screen shows, oldest first.
    QList<MsgBasePtr> shownMessages() const
    {
        QList<MsgBasePtr> shown;
        for (const MsgDisplayItem& row : screen->arrChatMsg())
            if (const auto* message = std::get_if<MsgBasePtr>(&row))
                shown.append(*message);
        return shown;
    }

    // The row index of the newest shown record with that text; -1 while there is none.
    int rowOf(const QString& text) const
    {
        const MsgDisplayList& rows = screen->arrChatMsg();
        for (qsizetype i = rows.size() - 1; i >= 0; --i)
            if (const auto* message = std::get_if<MsgBasePtr>(&rows.at(i)); message && (*message)->text == text)
                return int(i);
        return -1;
    }
    MsgBasePtr recordAt(int row) const { return std::get<MsgBasePtr>(screen->arrChatMsg().at(row)); }
    bool timeRowBefore(int row) const { return row > 0 && std::holds_alternative<QString>(screen->arrChatMsg().at(row - 1)); }
    int lastVisibleRow() const
    {
        const QList<NSIndexPath> visible = screen->tableView()->indexPathsForVisibleRows();
        return visible.isEmpty() ? -1 : visible.last().row();
    }
    bool lastRowIsTyping() const
    {
        const MsgDisplayList& rows = screen->arrChatMsg();
        const auto* last = rows.isEmpty() ? nullptr : std::get_if<MsgBasePtr>(&rows.last());
        return last && (*last)->type == ChatMsgDecorator::kTypingType;
    }

    // Pulls the list down with a finger, stroke after stroke, until it is past its top; then the
    // list springs back and loads the earlier page. Waits for the page.
    void pullForEarlierPage(ChatMsgDecorator* head)
    {
        UITableView* table = screen->tableView();
        const QRectF bounds = table->bounds();
        const QPointF from = table->convertPointToView(QPointF(bounds.center().x(), bounds.top() + 40), nullptr);
        const double reach = std::min(300.0, bounds.height() - 120);
        const qsizetype before = screen->arrChatMsg().size();
        for (int stroke = 0; stroke < 60 && !head->isLoading() && screen->arrChatMsg().size() == before; ++stroke) {
            QPointF finger = from;
            uikittest::touchDown(finger);
            while (finger.y() < from.y() + reach && table->contentOffset().y() > -40) {
                finger.ry() += 10;
                uikittest::touchMove(finger);
                advance(8ms);
            }
            // A rest before lifting: the release throws nothing.
            advance(150ms);
            uikittest::touchUp(finger);
            advance(800ms);
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return !head->isLoading() && screen->arrChatMsg().size() != before; }, 30s));
        advance(100ms);
    }

    // What the backend's log says of Alice's acknowledgements of the sender's messages: how many
    // kept messages each took out, in order.
    QList<int> acknowledgementsOf(quint64 sender) const
    {
        const QString by = u"im: uid %1 acknowledged "_s.arg(kAlice);
        const QString of = u" messages of uid %1"_s.arg(sender);
        QList<int> removed;
        for (const QString& line : m_log.messages()) {
            const qsizetype start = line.indexOf(by);
            const qsizetype end = line.indexOf(of);
            if (start >= 0 && end > start)
                removed.append(line.mid(start + by.size(), end - start - by.size()).toInt());
        }
        return removed;
    }

    // Bob's text reaches the open screen: answers its row once it shows there and has been
    // acknowledged, both in the store and to the server.
    int receive(ImClientProcess& bob, const QString& typed)
    {
        const qsizetype acknowledged = acknowledgementsOf(kBob).size();
        EXPECT_TRUE(bob.command(u"text %1 %2"_s.arg(kAlice).arg(typed)));
        const QString text = ChatMsgProcess::encodeMsg(typed);
        EXPECT_TRUE(testsupport::waitUntil([&] { return rowOf(text) >= 0; }, 60s)) << typed.toStdString();
        const int row = rowOf(text);
        if (row < 0)
            return row;
        const MsgBasePtr shown = recordAt(row);
        EXPECT_FALSE(shown->isSendByMe);
        EXPECT_TRUE(testsupport::waitUntil([&] {
            const ChatMsgPtr stored = MsgDao::instance().msgFor(shown->dbId);
            return stored && stored->isAck && stored->isRead;
        }, 30s)) << typed.toStdString();
        EXPECT_TRUE(testsupport::waitUntil([&] { return acknowledgementsOf(kBob).size() == acknowledged + 1; }, 30s))
            << typed.toStdString();
        EXPECT_EQ(acknowledgementsOf(kBob).value(acknowledged), 1) << "the server let go of it";
        advance(500ms);
        return row;
    }

    std::optional<ChatScreenEnvironment> environment;
    std::unique_ptr<UIWindow> window;
    MessageViewController* screen = nullptr; // owned by the window
    RecordingDecorator* recording = nullptr;   // owned by the chain
};

} // namespace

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
