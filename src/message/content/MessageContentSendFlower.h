#pragma once

#include "message/content/MessageContent.h"

#include "richtext/STDocument.h"

#include <QVariantMap>

#include <optional>

// A flower notice that names its sender, whose name is highlighted in the greeting.
class MessageContentSendFlower : public MessageContent, public std::enable_shared_from_this<MessageContentSendFlower> {
public:
    // From the body's object: "type", the greeting under "content" and the sender under "uid".
    // The sender's name comes from the user directory, which may ask the server: parsed on a
    // background queue, the name is looked up at once; parsed on the main thread, the notice
    // shows at once and the name is looked up on a background queue and highlighted when it
    // arrives (the row height then goes stale).
    static std::shared_ptr<MessageContentSendFlower> parserMessageWithContent(const QVariantMap& body);

    // Highlights the first occurrence of the name in the first plain text element holding it
    // (Helvetica 14, black, line spacing 6); answers the same list.
    static QList<STElementPtr> addColorForPersonNameInElements(QList<STElementPtr> elements, const QString& name);

private:
    static std::optional<QString> senderName(quint64 uid);
    void highlightSenderLater(const QString& greeting);

public:
    STDocumentPtr document;
    qint64 type = 0;
    // 0 when the notice names nobody.
    quint64 senderUid = 0;
};
