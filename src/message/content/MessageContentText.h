#pragma once

#include "message/MsgBase.h"
#include "message/content/MessageContent.h"

#include "richtext/STDocument.h"
#include "richtext/STFrame.h"

#include "uikit/NSAttributedString.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <optional>

// Text without pictures, smileys, links or phone numbers.
class MessageContentPlainText : public MessageContent {
public:
    static std::shared_ptr<MessageContentPlainText> parserMessageContent(const QString& text);

    QString plainText;
};

// Mixed text: the decoded parts of chat markup (text, "{:key:}" pictures, "<:id:>" smileys)
// with their rich-text elements and HTML, or the HTML of an application message. The kinds
// built on it fill `document` from one text.
class MessageContentRichText : public MessageContent, public std::enable_shared_from_this<MessageContentRichText> {
public:
    // What indexOfPictures() answers for a key that is not in `pictures`.
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

    // From decoded parts: the parts and their bubble HTML.
    static std::shared_ptr<MessageContentRichText> parserMessageContent(const QStringList& decodedParts);
    // From a one-to-one record: only the HTML of its application text (no parts, no document);
    // nothing for no record or another kind of record.
    static std::shared_ptr<MessageContentRichText> parserMessageContent(const MsgBasePtr& record);
    // The HTML of an application message's body.
    static std::shared_ptr<MessageContentRichText> parseAppMsgWithAppid(quint32 appId, const QString& appCode,
                                                                         const QString& msgBody);

    // The position of the first equal key in `pictures`; kNotFound when there is none.
    qint64 indexOfPictures(const QString& key) const;

    // Makes sure every picture of the message is on the device, one after another on a
    // background queue (a GIF whole, any other picture as its thumbnail), and returns at once.
    // For each picture it had to fetch, the completion (if any) runs on the main thread with the
    // download's success, after the row height has been marked stale; never when all were there.
    void checkThumbPicture(std::function<void(bool downloaded)> completion);
    // The addresses of the pictures' thumbnails and of the pictures themselves, in order.
    QStringList thumbPictureWebURLs() const;
    QStringList realSizePictureWebURLs() const;

    QStringList decodeMessageArray;
    // The message as elements in text order (text, smileys, pictures); set by the decoder.
    QList<STElementPtr> decodeElements;
    // What the bubble renders; for decoded chat text its elements are `decodeElements`.
    STDocumentPtr document;
    // The picture keys, in text order; set by the decoder.
    QStringList pictures;
    // The message as HTML for the HTML text view.
    QString decodeHtmlText;

    // Slots in which a cell keeps its layout; nothing here fills them.
    std::optional<NSAttributedString> attributedString;
    QSizeF textSize;
    double maxWidth = 0;
    std::shared_ptr<STFrame> mcFrame;
};

