#pragma once

#include "chat/controller/MessageStrategy.h"
#include "chat/controller/detail/Outbox.h"

#include <QtGlobal>

// The send strategy of a one-to-one chat with one peer: texts, pictures, voice clips and typing
// notices through the one-to-one message net, the unsent text under the peer's id in decimal.
class ChatMessageStrategy : public MessageStrategy {
public:
    explicit ChatMessageStrategy(quint64 uid);

    quint64 uid() const { return m_uid; }
    void setUid(quint64 uid) { m_uid = uid; }

    std::optional<QString> getInputHistoryContent() override;
    void setInputHistoryContent(const QString& text) override;
    void sendMessage(const QString& text) override;
    void sendAudioMessage(const QString& wavPath) override;
    void sendPictureMessage(const QImage& image) override;
    void sendPictureMessages(const QList<QImage>& images) override;
    bool respondsToSendTypingMessage() const override { return true; }
    void sendTypingMessage() override;

private:
    QString cacheKey() const;

    quint64 m_uid;
    std::shared_ptr<chat_detail::Outbox> m_outbox;
};

// The send strategy of a group chat or discussion: the same sends through the group message
// net with the group's id and IM type, no typing notices, the unsent text under the group id.
class GroupChatMessageStrategy : public MessageStrategy {
public:
    GroupChatMessageStrategy(const QString& gid, qint32 type);

    QString gid() const { return m_gid; }
    void setGid(const QString& gid) { m_gid = gid; }
    qint32 type() const { return m_type; }
    void setType(qint32 type) { m_type = type; }

    std::optional<QString> getInputHistoryContent() override;
    void setInputHistoryContent(const QString& text) override;
    void sendMessage(const QString& text) override;
    void sendAudioMessage(const QString& wavPath) override;
    void sendPictureMessage(const QImage& image) override;
    void sendPictureMessages(const QList<QImage>& images) override;

private:
    QString m_gid;
    qint32 m_type;
    std::shared_ptr<chat_detail::Outbox> m_outbox;
};
