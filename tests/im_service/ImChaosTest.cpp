// Chaos on the IM link: Alice (this process) and Bob (the headless client) each send 1,000
// numbered messages to the other while the backend drops both links every 2 s of their clocks.
// Both clocks are virtual, so reconnects, answers and sweeps come when the test moves them and
// the run is bounded. A send while the link is down fails at once and nothing retries it on its
// own: afterwards, both online and idle, every failed message is resent the way the chat's resend
// button does it, until no message failed at its sender. What must hold: after every sweep no
// message is left "sending"; every number is stored at its receiver; and a number stored more
// than once is one its sender resent, at most once more per resend (the server took the first
// copy, but its answer was lost with the link: the protocol carries no id of the sender's own that
// could tell the copies apart). The run prints its figures: links dropped, resends, doubles.
#include "ImClientProcess.h"
#include "ImHandlerFixture.h"

#include "devserver/im/ImServer.h"

#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include "testsupport/Wait.h"

#include <QHash>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <numeric>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

namespace {

constexpr int kMessages = 1000;
constexpr int kRounds = 20;
constexpr int kPerRound = kMessages / kRounds;
// Passes of resending before the test gives up.
constexpr int kResendPasses = 10;

class ImChaosTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        m_useScriptedServer = false;
        ImHandlerFixture::SetUp();
        m_service->setContext(std::make_shared<IMModuleServiceContext>(m_service->context()));
    }

    // Moves both clocks, in steps of a second so that every timer runs in its turn.
    void advanceBoth(std::chrono::seconds total, ImClientProcess& bob)
    {
        for (auto step = 0s; step < total; step += 1s) {
            clock->advance(1s);
            bob.command(u"advance 1000"_s);
        }
        drainHandlerQueues();
    }

    // Moves both clocks a second at a time until `done` holds: a dropped link's notice can reach
    // a client after the clocks last moved, and its reconnect then waits on its own clock.
    bool advanceUntil(const std::function<bool()>& done, ImClientProcess& bob)
    {
        for (int step = 0; step < 60; ++step) {
            if (testsupport::waitUntil(done, 1s))
                return true;
            advanceBoth(1s, bob);
        }
        return false;
    }

    // The numbers in the texts of the rows from `from` (prefix + number), counted.
    static QHash<int, int> numbersIn(const QStringList& texts, const QString& prefix)
    {
        QHash<int, int> counts;
        for (const QString& text : texts) {
            const QString display = ChatMsgProcess::parseContentText(text).first;
            if (display.startsWith(prefix))
                ++counts[display.mid(prefix.size()).toInt()];
        }
        return counts;
    }

    // One direction's figures, and its checks: every number stored, and more than one copy only
    // of a number its sender resent, at most one more per resend.
    struct Direction {
        const char* name;
        QHash<int, int> stored;  // copies per number at the receiver
        QHash<int, int> resends; // resends per number at the sender
    };
    static void expectEveryNumberOnceOrResent(const Direction& way)
    {
        SCOPED_TRACE(way.name);
        int copies = 0;
        for (const int count : way.stored)
            copies += count;
        int numbered = 0;
        for (int n = 1; n <= kMessages; ++n)
            numbered += way.stored.value(n);
        EXPECT_EQ(numbered, copies) << "a stored number outside 1.." << kMessages;
        for (int n = 1; n <= kMessages; ++n) {
            EXPECT_GE(way.stored.value(n), 1) << "message " << n << " never arrived";
            EXPECT_LE(way.stored.value(n), 1 + way.resends.value(n)) << "message " << n << " doubled without a resend";
        }
    }
    static void printFigures(const Direction& way)
    {
        int resends = 0;
        for (const int count : way.resends)
            resends += count;
        int doubled = 0;
        int extraCopies = 0;
        for (const int count : way.stored) {
            doubled += count > 1 ? 1 : 0;
            extraCopies += std::max(count - 1, 0);
        }
        std::cout << "chaos: " << way.name << ": " << kMessages << " sent, " << resends << " resends of "
                  << way.resends.size() << " numbers, " << doubled << " numbers stored twice or more (" << extraCopies
                  << " extra copies)\n";
    }

    static QHash<qint32, int> aliceStates()
    {
        QHash<qint32, int> states;
        for (const ChatMsgPtr& row : MsgDao::instance().getLastFrndMsgs(kBob, 100000)) {
            if (row->isSendByMe)
                ++states[row->sendStatus()];
        }
        return states;
    }

    // Alice's failed messages to Bob, resent as the chat's resend button does it.
    int resendAlice()
    {
        int resent = 0;
        for (const ChatMsgPtr& row : MsgDao::instance().getLastFrndMsgs(kBob, 100000)) {
            if (row->isSendByMe && row->sendStatus() == MsgBase::Failed) {
                const QString display = ChatMsgProcess::parseContentText(row->text).first;
                ++m_aliceResends[display.mid(1).toInt()];
                row->deleteMessage();
                row->remakeAndSendMessage();
                ++resent;
            }
        }
        return resent;
    }

    QHash<int, int> m_aliceResends;
    QHash<int, int> m_bobResends;
};

TEST_F(ImChaosTest, ThousandNumberedMessagesEachWayWhileTheLinksDropAreStoredAtTheirReceivers)
{
    goOnline();
    ImClientProcess bob(ImClientProcess::Options{m_folder.filePath(u"bob"_s), m_imServer->port(), kBob, kBobSid, kUnit,
                                                 {}, true});
    const auto online = bob.command(u"online"_s);
    ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << bob.errors().toStdString();

    // The chaos: a burst each way per second of the clocks, both links dropped every 2 s.
    int drops = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int first = round * kPerRound + 1;
        ASSERT_TRUE(bob.command(u"burst %1 %2 %3 B"_s.arg(kAlice).arg(first).arg(kPerRound)));
        for (int n = first; n < first + kPerRound; ++n)
            MsgNet::instance()->asyncSendMessage(MsgNet::instance()->makeTextMessage(u"A%1"_s.arg(n), kBob));
        if (round % 2 == 1)
            drops += m_imServer->dropUser(kAlice) + m_imServer->dropUser(kBob);
        advanceBoth(1s, bob);
    }

    // Quiet: both back online; what the links lost fails by the sweeps and is resent.
    int aliceResent = 0;
    int bobResent = 0;
    bool settled = false;
    for (int pass = 0; pass < kResendPasses && !settled; ++pass) {
        SCOPED_TRACE(pass);
        advanceBoth(6s, bob);
        ASSERT_TRUE(advanceUntil([&] { return m_service->status() == IMService::Online; }, bob));
        ASSERT_TRUE(advanceUntil([&] {
            const auto status = bob.command(u"status"_s);
            return status && !status->isEmpty() && status->at(0).value(u"status"_s).toInt() == IMService::Online;
        }, bob));
        // Answers applied, then two sweeps: nothing unanswered is left waiting.
        advanceBoth(121s, bob);
        const auto bobStates = bob.command(u"states %1"_s.arg(kAlice));
        ASSERT_TRUE(bobStates && !bobStates->isEmpty());
        const QHash<qint32, int> states = aliceStates();
        ASSERT_EQ(states.value(MsgBase::Sending), 0) << "Alice's messages left sending after the sweeps";
        ASSERT_EQ(bobStates->at(0).value(u"sending"_s).toInt(), 0) << "Bob's messages left sending after the sweeps";
        if (states.value(MsgBase::Failed) == 0 && bobStates->at(0).value(u"failed"_s).toInt() == 0) {
            settled = true;
            break;
        }
        aliceResent += resendAlice();
        const auto resent = bob.command(u"resend %1"_s.arg(kAlice));
        ASSERT_TRUE(resent && !resent->isEmpty());
        bobResent += resent->at(0).value(u"resent"_s).toInt();
        QStringList bobResentTexts;
        for (const QJsonValue& text : resent->at(0).value(u"texts"_s).toArray())
            bobResentTexts.append(text.toString());
        const QHash<int, int> bobResentNumbers = numbersIn(bobResentTexts, u"B"_s);
        for (auto it = bobResentNumbers.cbegin(); it != bobResentNumbers.cend(); ++it)
            m_bobResends[it.key()] += it.value();
        // The resends' pause, their sends and answers.
        advanceBoth(2s, bob);
    }
    ASSERT_TRUE(settled) << "messages still failed after " << kResendPasses << " passes of resends";

    // What each receiver stored.
    QStringList aliceTexts;
    for (const ChatMsgPtr& row : MsgDao::instance().getLastFrndMsgs(kBob, 100000)) {
        if (!row->isSendByMe)
            aliceTexts.append(row->text);
    }
    QStringList bobTexts;
    for (const QJsonObject& row : bob.rows(kAlice)) {
        if (row.value(u"from"_s).toString() == QString::number(kAlice))
            bobTexts.append(row.value(u"text"_s).toString());
    }
    const Direction aliceToBob{"Alice to Bob", numbersIn(bobTexts, u"A"_s), m_aliceResends};
    const Direction bobToAlice{"Bob to Alice", numbersIn(aliceTexts, u"B"_s), m_bobResends};
    std::cout << "chaos: " << drops << " links dropped\n";
    printFigures(aliceToBob);
    printFigures(bobToAlice);
    EXPECT_EQ(aliceResent, std::accumulate(m_aliceResends.cbegin(), m_aliceResends.cend(), 0));
    EXPECT_EQ(bobResent, std::accumulate(m_bobResends.cbegin(), m_bobResends.cend(), 0));
    expectEveryNumberOnceOrResent(aliceToBob);
    expectEveryNumberOnceOrResent(bobToAlice);
}

} // namespace
