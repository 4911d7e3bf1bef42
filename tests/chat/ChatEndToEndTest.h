#pragma once

// Alice's one-to-one chat screen, offscreen in this process and driven like a finger, against the
// stand-in backend's IM server, with headless clients (Bob, or Alice on a point of her own) as
// child processes.
#include "ChatScreenTest.h"
#include "ImClientProcess.h"
#include "ImHandlerFixture.h"

#include "im/module/IMModuleServiceContext.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace chattest {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class ChatEndToEndTest : public ImHandlerFixture {
protected:
    static constexpr int kHistory = 45;

    // Against the stand-in backend unless a test fixture asks for the scripted server.
    ChatEndToEndTest() { m_useScriptedServer = false; }

    void SetUp() override
    {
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
    QList<MsgBasePtr> shownMessages() const { return shownRecords(*screen); }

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
    // The cell of type T on screen for the message; none while its row is out of view.
    template<typename Cell>
    Cell* cellOf(const MsgBasePtr& message) const
    {
        const int row = int(screen->arrChatMsg().indexOf(MsgDisplayItem(message)));
        return row < 0 ? nullptr : dynamic_cast<Cell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    // The same after scrolling the message's row into view.
    template<typename Cell>
    Cell* showCell(const MsgBasePtr& message)
    {
        const int row = int(screen->arrChatMsg().indexOf(MsgDisplayItem(message)));
        if (row < 0)
            return nullptr;
        screen->tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
        advance(100ms);
        return cellOf<Cell>(message);
    }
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

} // namespace chattest
