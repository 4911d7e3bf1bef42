#pragma once

#include "message/content/MessageContent.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// A notice about an item of the backpack. Its text may mark words to highlight as
// "[#colour|words#]"; kind 1 has a button, an icon and an extra sentence.
class MessageContentExistItem : public MessageContent {
public:
    // The backpack item type whose extra sentence is appended in green.
    static constexpr quint64 kHighlightedSentenceItemType = 50001;

    static std::shared_ptr<MessageContentExistItem> parserMessageContent(const QVariantMap& body);
    // The parts of the text's colour mark (split at "|") followed by the text with the mark
    // replaced by its words; nothing when the text holds no "[#" with a "#]" after it.
    static std::optional<QStringList> decodeColorForContent(const QString& text);

    QString content;
    QString btntxt;
    QString contentwb;
    quint64 type = 0;
    QString iconurl;
    quint64 itemType = 0;
    QString itemIconUrl;
    quint64 count = 0;
    QColor color;
    QString textForColor;
};
