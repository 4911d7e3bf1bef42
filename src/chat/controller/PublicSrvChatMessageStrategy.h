#pragma once

#include "chat/controller/MessageStrategy.h"
#include "chat/controller/detail/Outbox.h"

#include <QtGlobal>

// The send strategy of a chat with a public-service account: texts, pictures and voice clips
// through the accounts' IM handler, the menu bar's event taps, no typing notices, the unsent text
// under the account id. Like the other chats, every send is built on "global_serial_queue" and
// reaches the link in the user's order (a text typed after a picture waits for its upload).
class PublicSrvChatMessageStrategy : public MessageStrategy {
public:
    PublicSrvChatMessageStrategy(const QString& pspid, qint32 type);

    QString pspid() const { return m_pspid; }
    qint32 type() const { return m_type; }

    std::optional<QString> getInputHistoryContent() override;
    void setInputHistoryContent(const QString& text) override;
    void sendMessage(const QString& text) override;
    void sendAudioMessage(const QString& wavPath) override;
    void sendPictureMessage(const QImage& image) override;
    void sendPictureMessages(const QList<QImage>& images) override;
    // A tapped menu entry without a page: its type and key go to the account, nothing shows.
    void sendEventMessage(const QString& eventType, const QString& eventKey);

private:
    QString m_pspid;
    qint32 m_type;
    std::shared_ptr<chat_detail::Outbox> m_outbox;
};
