#pragma once

#include "message/content/MessageContent.h"

#include "richtext/STDocument.h"

#include <QString>
#include <QStringList>

// What a friend did lately (a new signature or a microblog post), shown between the chat
// messages: a message of type 195, sub-type 11, whose text is a JSON object the chat screen
// wrote from the friend-dynamics request (DynamicMsgNet).
class MessageContentDynamic : public MessageContent {
public:
    // The detail's document shows at most this many lines.
    static constexpr quint64 kDetailLines = 2;

    // From the JSON text: "title", "content", "detail", "time" and "images", each optional; a
    // text that is no JSON object gives an empty content.
    static std::shared_ptr<MessageContentDynamic> parserMessageContent(const QString& json);
    // The text as plain elements and smiley elements ("[name]" of a known smiley), with no
    // empty plain element; nothing for an empty text.
    static QList<STElementPtr> separateFaceElements(const QString& text);

    QString titleText;
    QString contentText;
    QString detailText;
    QString timeText;
    QStringList imageArray;
    // The detail with its smileys, limited to kDetailLines; none without a detail.
    STDocumentPtr document;
};
