#pragma once

#include "message/content/MessageContent.h"

#include "platform/ObservableProperty.h"

#include <QString>

#include <chrono>
#include <memory>

// The record of one message of any kind: its raw text as the IM link and the tables carry it,
// the display text and content the codec derives from it, the IM protocol's ids and flags, and
// the send state the bubble shows.
//
// Each kind binds the six overridable operations (the constructor's defaults, write-back,
// delete, send, voice-key update, resend) to its own table and IM sender, so callers store,
// delete, send and resend a record without knowing its kind. The base does nothing in each.
//
// Records are shared (screen lists, send caches, queued work) and handed between queues in
// order, never written by two at once; the send state is observable for the bubble.
class MsgBase : public std::enable_shared_from_this<MsgBase> {
public:
    enum SendStatus : qint32 { Sent = 1, Failed = 2, Sending = 3 };
    // The pause in a resend before the record is sent, so the screen draws the removal of the
    // failed bubble and the new one first.
    static constexpr std::chrono::milliseconds kResendPause{300};

    MsgBase() = default;
    virtual ~MsgBase() = default;
    MsgBase(const MsgBase&) = delete;
    MsgBase& operator=(const MsgBase&) = delete;

    // Writes the record back to its row.
    virtual void updateToDb() {}
    // Deletes its row; false when nothing could be deleted.
    virtual bool deleteMessage() { return false; }
    virtual void sendMessage() {}
    // The same send with a picture's or voice clip's upload run on the calling thread, which
    // waits for its answer: the records of a picture list upload one after another.
    virtual void sendMessageWaiting() { sendMessage(); }
    // Replaces the voice key (the file server's name for an uploaded voice file).
    virtual void updateKey(const QString& /*key*/) {}
    // Stores and sends a failed record again.
    virtual void remakeAndSendMessage() {}

    // Whole seconds since 1970; observable for the conversation row that shows it.
    quint32 time() const { return m_time.value(); }
    void setTime(quint32 seconds) { m_time.setValue(seconds); }
    platform::ObservableProperty<quint32>& timeProperty() { return m_time; }

    qint32 sendStatus() const { return m_sendStatus.value(); }
    void setSendStatus(qint32 status) { m_sendStatus.setValue(status); }
    platform::ObservableProperty<qint32>& sendStatusProperty() { return m_sendStatus; }

    quint64 dbId = 0;
    quint32 type = 0;
    quint32 subType = 1;
    QString text;
    QString decodeText;
    quint64 fromUid = 0;
    bool isAck = false;
    bool isRead = false;
    bool isPlayed = false;
    quint64 omsId = 0;
    quint64 ackId = 0;
    bool isSendByMe = false;
    MessageContentPtr content;
    // 1 for a received message, 0 for one the current user sent.
    quint64 notifyNum = 0;
    // Place in a run of merged group bubbles: 0 not merged, 1 first, 2 to 5 the following ones.
    quint64 judgeMerge = 0;
    bool isHaveNext = false;

private:
    platform::ObservableProperty<qint32> m_sendStatus{Sent};
    platform::ObservableProperty<quint32> m_time{0};
};

using MsgBasePtr = std::shared_ptr<MsgBase>;
