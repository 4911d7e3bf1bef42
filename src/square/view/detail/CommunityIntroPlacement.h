#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QString>

// Where the introduction of a found community goes on its one line so that the first hot word
// it contains stays in sight: the whole text from its start, the whole text up to its end, or
// the match centred with the text before and after it cut on either side. Positions count
// UTF-16 units; widths are one-line widths in the introduction's font. Pure: the community
// cells apply the answer, and the benchmark measures it alone.
namespace community_intro {

// A hot word found in the introduction, at its first occurrence (letter case ignored).
struct Match {
    QString keyWord;
    qsizetype hit = 0;
};

enum class Shown {
    Plain,          // no hot word found: the plain text, from its start
    FromStart,      // the coloured text, left-aligned, cut at its end
    FromEnd,        // the coloured text, right-aligned, cut at its start
    Centred,        // three pieces: before (cut at its start), the match, after (cut at its end)
};

struct Placement {
    Shown shown = Shown::Plain;
    // The centred piece, and the three pieces' x and widths from the place's left edge. A
    // match wider than the place takes the place's width alone, leaving both sides empty.
    qsizetype location = 0;
    qsizetype length = 0;
    qreal beforeWidth = 0;
    qreal middleX = 0;
    qreal middleWidth = 0;
    qreal afterX = 0;
    qreal afterWidth = 0;
};

// The first occurrence of each hot word, in the words' order; a word not found (or empty)
// adds nothing.
QList<Match> findMatches(const QString& intro, const QStringList& hotWords);

// The placement of the match `length` units long at `location` in a place `width` wide.
Placement placeMatch(const QString& intro, qsizetype location, qsizetype length, qreal width, const QFontMetricsF& metrics);

// The placement for the matches found: the whole text when it fits or the first-listed match
// starts it; else the first-listed match, widened to the span of the next matches while that
// span fits.
Placement place(const QString& intro, const QList<Match>& matches, qreal width, const QFontMetricsF& metrics);

} // namespace community_intro
