#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What a chat screen's input hands its outgoing items to: each send operation queues the
// building and sending of one message (or one per picture) off the main thread and returns at
// once; the screen learns of the messages through the message store's insert events. It also
// keeps the conversation's unsent text. Called on the main thread.
class MessageStrategy : public std::enable_shared_from_this<MessageStrategy> {
public:
    virtual ~MessageStrategy() = default;

    // The conversation's unsent text, or nothing.
    virtual std::optional<QString> getInputHistoryContent() = 0;
    // An empty text removes the stored one.
    virtual void setInputHistoryContent(const QString& text) = 0;
    // A text with smiley tokens, or a sticker "extsmiley:N".
    virtual void sendMessage(const QString& text) = 0;
    // A recorded WAV file.
    virtual void sendAudioMessage(const QString& wavPath) = 0;
    virtual void sendPictureMessage(const QImage& image) = 0;
    // One message per picture, in list order.
    virtual void sendPictureMessages(const QList<QImage>& images) = 0;
    // Whether the conversation takes typing notices (sendTypingMessage() does something).
    virtual bool respondsToSendTypingMessage() const { return false; }
    virtual void sendTypingMessage() {}
};

using MessageStrategyPtr = std::shared_ptr<MessageStrategy>;
