#pragma once

#include "CountingSoundPlayer.h"
#include "ImServiceFixture.h"
#include "ScriptedImServer.h"
#include "WireEncoder.h"

#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

#include <QList>

#include <atomic>
#include <mutex>
#include <vector>

// The IM handlers of one test process on Alice's user database, against a scripted IM server
// (or, when a test clears m_useScriptedServer before SetUp, the stand-in backend's): the
// scripted one lets Alice log in, answers each sent message (32, 20480, 65088) with the status
// the test sets (or not at all), pushes the packets the test writes and records what the client sends.
// The events the handlers post are recorded by code.
class ImHandlerFixture : public ImServiceFixture {
protected:
    // The group of the tests (IM group type 0).
    static inline const QString kGroup = QStringLiteral("700001");

    void SetUp() override;
    void TearDown() override;

    // The message handlers made (as at launch), then Alice online on the
    // scripted server.
    void goOnline();
    // Writes a server packet to Alice's link, then waits until the service queue and the notice
    // queue have handled it.
    void push(quint16 cmd, const QByteArray& body, quint32 seq = 0, quint16 status = 200);
    // An answer to a sent group message, as the server writes it.
    void answerSend(quint32 seq, quint16 status, quint64 msgId, quint32 msgTime = 0);
    // Lets both queues of the handlers run what they were given.
    void drainHandlerQueues();
    // The bodies of the packets of that command that reached the server.
    QList<QByteArray> sent(quint16 cmd) const { return m_server->bodiesOf(cmd); }
    [[nodiscard]] bool waitForSent(quint16 cmd, int count) const;
    // The events of that code posted so far (their extra data).
    QList<QVariant> events(quint32 code);
    void recordEvents(std::initializer_list<quint32> codes);

    // Lets the alerts' decisions on the main queue run, then moves the clock past the alert's
    // throttle so the next one can pass: the vibrations the player counted so far.
    int settledVibrations(const CountingSoundPlayer& player);

    // A group key, then the body.
    static imtest::Body groupKey(const QString& gid = kGroup, quint16 type = 0);
    // A chat block of the sender.
    static QByteArray chatBlock(quint64 sender, const QByteArray& text);

    // How the 65088 answers go: their status, or no answer while not answering.
    std::atomic<quint16> answerStatus{200};
    std::atomic<bool> answering{true};
    std::atomic<quint64> nextMsgId{9001};
    std::atomic<quint32> answerTime{0};
    // The sequence number of the latest message sent (32, 20480 or 65088).
    std::atomic<quint32> lastSendSeq{0};

    bool m_useScriptedServer = true;
    // What the scripted server answers for any other command (nothing without it); set before
    // SetUp.
    ScriptedImServer::Script m_moreScript;
    std::unique_ptr<ScriptedImServer> m_server;

private:
    class PacketCounter;

    bool m_databasesOpen = false;
    std::shared_ptr<PacketCounter> m_counter;
    std::mutex m_eventsMutex;
    QHash<quint32, QList<QVariant>> m_events; // guarded by m_eventsMutex
    std::vector<platform::ObserverToken> m_tokens;
};
