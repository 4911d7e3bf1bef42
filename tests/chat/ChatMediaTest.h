#pragma once

// A chat screen with its real rows over the stand-in backend's file server, the fake audio of
// the foundation tests (devices, session, proximity sensor) and builders of stored voice and
// file messages.
#include "ChatSendTest.h"
#include "FakeAudio.h"

#include "chat/view/ChatAudioCell.h"
#include "chat/view/ChatFileCell.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

namespace chattest {

class ChatMediaTest : public ChatSendTest {
protected:
    // The demo teacher owns the file server's demo files.
    static constexpr quint64 kDemoOwner = 200001;
    static inline const QString kDemoVoiceKey = QStringLiteral("demovoice01");
    static inline const QString kDemoNotesKey = QStringLiteral("demonotes01");
    static constexpr quint32 kVoiceSubType = 5;
    static constexpr quint32 kFileSubType = 4;

    void SetUp() override
    {
        ChatSendTest::SetUp();
        keepFactoryRows = true;
        SoundPlayer::install(std::make_shared<SilentSoundPlayer>());
    }
    void TearDown() override
    {
        // The screen's player belongs to the fake devices: the screen goes first.
        window->setRootViewController(nullptr);
        screen = nullptr;
        settle();
        SoundPlayer::install(nullptr);
        ChatSendTest::TearDown();
    }

    static QString wavPath(const QString& key) { return AudioRequestNet::instance().wavFileNameByKey(key); }

    // A stored voice message; `downloaded` puts its WAV file on the device first.
    ChatMsgPtr addVoice(const QString& key, double durationMs, quint32 time, bool fromMe = false, bool played = false,
                        bool downloaded = true, qint32 sendStatus = MsgBase::Sent)
    {
        if (downloaded) {
            QFile wav(wavPath(key));
            EXPECT_TRUE(wav.open(QIODevice::WriteOnly));
            wav.write("RIFF voice of " + key.toUtf8());
        }
        const QJsonObject voice{{QStringLiteral("key"), key},
                                {QStringLiteral("owner"), QString::number(kDemoOwner)},
                                {QStringLiteral("duration"), durationMs},
                                {QStringLiteral("length"), 4000}};
        return store(QString::fromUtf8(QJsonDocument(voice).toJson(QJsonDocument::Compact)), kVoiceSubType, time, fromMe,
                     played, sendStatus);
    }

    ChatMsgPtr addFile(const QString& key, const QString& name, quint64 size, quint32 time, quint64 owner = kDemoOwner)
    {
        const QJsonObject file{{QStringLiteral("key"), key},
                               {QStringLiteral("filename"), name},
                               {QStringLiteral("owner"), QString::number(owner)},
                               {QStringLiteral("length"), qint64(size)}};
        return store(QString::fromUtf8(QJsonDocument(file).toJson(QJsonDocument::Compact)), kFileSubType, time, false,
                     true, MsgBase::Sent);
    }

    ChatMsgPtr store(const QString& text, quint32 subType, quint32 time, bool fromMe, bool played, qint32 sendStatus)
    {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = fromMe ? kMe : kPeer;
        message->toUid = fromMe ? kPeer : kMe;
        message->friendUid = kPeer;
        message->subType = subType;
        message->text = text;
        message->isSendByMe = fromMe;
        message->notifyNum = fromMe ? 0 : 1;
        message->isRead = true;
        message->isAck = true;
        message->isPlayed = played;
        message->setTime(time);
        message->setSendStatus(sendStatus);
        ChatMsgProcess::decodeMessageContent(message);
        EXPECT_TRUE(MsgDao::instance().addChatMsg(message));
        return message;
    }

    // The screen's record stored under the row id, and the cell of type T showing it.
    MsgBasePtr shown(quint64 dbId) const
    {
        for (const MsgBasePtr& message : shownMessages())
            if (message->dbId == dbId)
                return message;
        return nullptr;
    }
    template<typename Cell>
    Cell* cellOf(quint64 dbId) const
    {
        for (UITableViewCell* cell : screen->tableView()->visibleCells())
            if (auto* typed = dynamic_cast<Cell*>(cell); typed && typed->message() && typed->message()->dbId == dbId)
                return typed;
        return nullptr;
    }

    // Moves the virtual clock and lets the main queue run what was queued there (the cells'
    // hops from other threads), including what those blocks queue in turn.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(300))
    {
        advance(time);
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    FakeAudioDevices devices;
    FakeAudioSession session;
};

} // namespace chattest
