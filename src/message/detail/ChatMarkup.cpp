#include "message/detail/ChatMarkup.h"

#include <QStringList>

namespace chat_markup {

namespace {

const QString kImgOpen = QStringLiteral("&<img>");
const QString kImgClose = QStringLiteral("<img>&");
const QString kFmtOpen = QStringLiteral("&<fmt>");
const QString kFmtClose = QStringLiteral("<fmt>&");
const QString kSizeOpen = QStringLiteral("&<imgsize>");
const QString kSizeClose = QStringLiteral("<imgsize>&");

bool isSkippedBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Removes every copy of the segment `open` + `inner` + `close`; a body without `open` has none,
// which spares most texts the building of the segment and the search.
void removeSegment(QString& body, const QString& open, const QString& inner, const QString& close)
{
    if (body.contains(open))
        body.remove(open + inner + close);
}

} // namespace

QString findMidString(const QString& text, const QString& first, const QString& last)
{
    const qsizetype opening = text.indexOf(first);
    if (opening < 0)
        return {};
    qsizetype start = opening + first.size();
    while (start < text.size() && isSkippedBlank(text.at(start)))
        ++start;
    const qsizetype closing = text.indexOf(last, start);
    return closing < 0 ? text.mid(start) : text.mid(start, closing - start);
}

QList<Entry> entriesOf(const QString& pictureInner)
{
    QList<Entry> entries;
    for (const QString& element : pictureInner.split(u'*')) {
        const QStringList fields = element.split(u':');
        if (fields.size() != 3)
            continue;
        bool typeIsNumber = false;
        bool positionIsNumber = false;
        Entry entry;
        entry.type = fields.at(0).toLongLong(&typeIsNumber);
        entry.position = fields.at(1).toLongLong(&positionIsNumber);
        if (!typeIsNumber || !positionIsNumber)
            continue;
        entry.value = fields.at(2);
        entry.raw = element;
        entries.append(entry);
    }
    return entries;
}

Markup read(const QString& text, bool withImageSize)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\n&<"), QStringLiteral("&<"));
    const QString pictures = findMidString(normalized, kImgOpen, kImgClose);
    Markup markup;
    markup.body = normalized;
    removeSegment(markup.body, kImgOpen, pictures, kImgClose);
    removeSegment(markup.body, kFmtOpen, findMidString(normalized, kFmtOpen, kFmtClose), kFmtClose);
    if (withImageSize)
        removeSegment(markup.body, kSizeOpen, findMidString(normalized, kSizeOpen, kSizeClose), kSizeClose);
    markup.entries = entriesOf(pictures);
    return markup;
}

} // namespace chat_markup
