#include "message/content/MessageContentExistItem.h"

#include "message/content/detail/ContentValues.h"

#include "foundation/category/HtmlExt.h"

namespace {

// A hexadecimal colour with or without its "#".
QColor colorFromHex(const QString& hex)
{
    return QColor::fromString(hex.startsWith(u'#') ? hex : u'#' + hex);
}

} // namespace

std::shared_ptr<MessageContentExistItem> MessageContentExistItem::parserMessageContent(const QVariantMap& body)
{
    using namespace content_values;
    auto item = std::make_shared<MessageContentExistItem>();
    item->content = unescapeHTML(text(body, QStringLiteral("content")));
    if (const std::optional<QStringList> mark = decodeColorForContent(item->content); mark && mark->size() > 2) {
        item->color = colorFromHex(mark->at(0));
        item->textForColor = mark->at(1);
        item->content = mark->at(2);
    }
    item->type = unsignedInteger(body, QStringLiteral("type"));
    item->itemType = unsignedInteger(body, QStringLiteral("itemtype"));
    item->count = unsignedInteger(body, QStringLiteral("count"));
    if (item->type != 1)
        return item;
    item->btntxt = text(body, QStringLiteral("btntxt"));
    item->iconurl = text(body, QStringLiteral("iconurl")).replace(QStringLiteral("ICONSIZE"), QStringLiteral("2"));
    item->contentwb = text(body, QStringLiteral("contentwb"));
    if (!item->contentwb.isNull() && item->itemType == kHighlightedSentenceItemType) {
        item->color = colorFromHex(QStringLiteral("339900"));
        item->textForColor = item->contentwb;
        item->content = item->content + QStringLiteral("。") + item->contentwb;
    }
    return item;
}

std::optional<QStringList> MessageContentExistItem::decodeColorForContent(const QString& text)
{
    const qsizetype open = text.indexOf(QStringLiteral("[#"));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QStringLiteral("#]"), open + 2);
    if (close < 0)
        return std::nullopt;
    QStringList parts = text.mid(open + 2, close - open - 2).split(u'|');
    const QString words = parts.size() > 1 ? parts.at(1) : QString();
    parts.append(text.left(open) + words + text.mid(close + 2));
    return parts;
}
