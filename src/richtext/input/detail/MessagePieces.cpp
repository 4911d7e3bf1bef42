#include "richtext/input/detail/MessagePieces.h"

#include "richtext/ImageManager.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace richtext_input::detail {

namespace {

constexpr qsizetype kLongestSmileyName = 9;

// The end of the character (grapheme) that the unit at `position` belongs to, or `position`
// itself when a character starts there.
qsizetype wholeCharacterEnd(const QString& text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return position;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    if (finder.isAtBoundary())
        return position;
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? text.size() : next;
}

// Where a piece starting at `start` and running to `end` must end so that a smiley token across
// `end` stays whole: before its "[", else at `end`.
qsizetype keepTokenWhole(const QString& text, qsizetype start, qsizetype end)
{
    const qsizetype open = text.lastIndexOf(u'[', end - 1);
    if (open < start)
        return end;
    const qsizetype searchLength = std::min(kMessagePieceLength, text.size() - end);
    const qsizetype close = text.indexOf(u']', end);
    if (close < 0 || close >= end + searchLength)
        return end;
    const qsizetype nameLength = close - open - 1;
    if (nameLength > kLongestSmileyName)
        return end;
    if (!ImageManager::instance().smileyIdForName(text.mid(open + 1, nameLength)))
        return end;
    return open;
}

} // namespace

QStringList splitMessageText(const QString& text)
{
    QStringList pieces;
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start < length) {
        const qsizetype end = std::min(start + kMessagePieceLength, length);
        qsizetype pieceEnd = end < length ? keepTokenWhole(text, start, end) : end;
        // A token right at the start cannot cross the cut; never send an empty piece.
        if (pieceEnd <= start)
            pieceEnd = end;
        pieceEnd = wholeCharacterEnd(text, pieceEnd);
        pieces << text.mid(start, pieceEnd - start);
        start = pieceEnd;
    }
    return pieces;
}

qint64 weightedLength(const QString& text)
{
    qint64 blanks = 0;
    qint64 wide = 0;
    qint64 narrow = 0;
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        // The C locale's blank class: only space and tab. Whatever locale the process runs
        // in, a no-break or ideographic space counts as any other wide unit.
        const bool blank = code == u' ' || code == u'\t';
        if (blank)
            ++blanks;
        else if (code > 127)
            ++wide;
        else
            ++narrow;
    }
    if (wide == 0 && narrow == 0)
        return 0;
    return wide + static_cast<qint64>(std::ceil(static_cast<float>(blanks + narrow) * 0.5F));
}

} // namespace richtext_input::detail
