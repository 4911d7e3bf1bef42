#pragma once

#include <QList>
#include <QString>

// Reading the chat markup: body + "&<img>*TYPE:POS:VALUE*...<img>&" + "&<fmt>...<fmt>&".
// Peers write it, so every read stays inside the body: malformed entries and entries whose
// placeholder is not in the body are skipped, and what they would have covered stays text.
namespace chat_markup {

inline constexpr int kPicture = 256;
inline constexpr int kSmiley = 257;
inline constexpr int kPictureAlt1 = 258;
inline constexpr int kPictureAlt2 = 259;

inline bool isPictureType(qint64 type)
{
    return type == kPicture || type == kPictureAlt1 || type == kPictureAlt2;
}

struct Entry {
    qint64 type = 0;
    qint64 position = 0;
    QString value;
    QString raw; // "TYPE:POS:VALUE" as written
};

struct Markup {
    QString body;
    QList<Entry> entries;
};

// The text between the first `first` and the next `last` after it, with leading blanks and
// line breaks left out; empty without `first`, the rest of the text without `last`.
QString findMidString(const QString& text, const QString& first, const QString& last);

// The entries of a picture segment's inner text; elements without exactly three fields, or
// whose type or position is not a number, are left out.
QList<Entry> entriesOf(const QString& pictureInner);

// The body and entries of a markup text; `withImageSize` also removes an image-size segment.
Markup read(const QString& text, bool withImageSize = false);

// Walks the body: `onText` gets each non-empty text piece, `onEntry` each entry whose
// placeholder lies in the body, in order.
template<typename OnText, typename OnEntry>
void walk(const Markup& markup, OnText onText, OnEntry onEntry)
{
    const qsizetype length = markup.body.size();
    qsizetype cursor = 0;   // start of the body not yet read
    qint64 previousEnd = 0; // the position after the last placeholder taken
    for (const Entry& entry : markup.entries) {
        // A peer writes the positions: compared before subtracting, so that no position, however
        // far outside the body, overflows the arithmetic.
        if (entry.position < previousEnd || entry.position - previousEnd >= length - cursor)
            continue;
        const qint64 before = entry.position - previousEnd;
        if (before > 0)
            onText(markup.body.mid(cursor, before));
        onEntry(entry);
        cursor += before + 1;
        previousEnd = entry.position + 1;
    }
    if (cursor < length)
        onText(markup.body.mid(cursor));
}

} // namespace chat_markup
