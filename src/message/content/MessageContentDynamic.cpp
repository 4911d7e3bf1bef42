#include "message/content/MessageContentDynamic.h"

#include "message/content/detail/ContentValues.h"
#include "message/detail/SmileyPieces.h"

#include "foundation/category/SafeDictionary.h"

std::shared_ptr<MessageContentDynamic> MessageContentDynamic::parserMessageContent(const QString& json)
{
    using namespace content_values;
    const QVariantMap dynamic = parseObject(json);
    auto content = std::make_shared<MessageContentDynamic>();
    content->titleText = text(dynamic, QStringLiteral("title"));
    content->contentText = text(dynamic, QStringLiteral("content"));
    content->timeText = text(dynamic, QStringLiteral("time"));
    content->imageArray = safeObjectForKey(dynamic, QStringLiteral("images")).toStringList();
    if (containObject(dynamic, QStringLiteral("detail")) && !isNullObject(dynamic.value(QStringLiteral("detail")))) {
        content->detailText = text(dynamic, QStringLiteral("detail"));
        content->document = std::make_shared<STDocument>(separateFaceElements(content->detailText));
        content->document->numberOfLines = kDetailLines;
    }
    return content;
}

QList<STElementPtr> MessageContentDynamic::separateFaceElements(const QString& text)
{
    QList<STElementPtr> elements;
    if (text.isEmpty())
        return elements;
    smiley_pieces::forEachPiece(
        text,
        [&](const QString& piece) {
            if (piece.isEmpty())
                return;
            auto plain = std::make_shared<STElement>();
            plain->setText(piece);
            elements.append(plain);
        },
        [&](int smileyId) { elements.append(STFaceElement::elementWithKey(QString::number(smileyId), false)); });
    return elements;
}
