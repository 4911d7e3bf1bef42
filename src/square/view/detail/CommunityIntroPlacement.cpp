#include "square/view/detail/CommunityIntroPlacement.h"

#include <algorithm>
#include <utility>

namespace community_intro {

QList<Match> findMatches(const QString& intro, const QStringList& hotWords)
{
    QList<Match> matches;
    for (const QString& word : hotWords) {
        if (word.isEmpty())
            continue;
        const qsizetype hit = intro.indexOf(word, 0, Qt::CaseInsensitive);
        if (hit >= 0)
            matches.append(Match{word, hit});
    }
    return matches;
}

Placement placeMatch(const QString& intro, qsizetype location, qsizetype length, qreal width, const QFontMetricsF& metrics)
{
    Placement placement;
    placement.location = location;
    placement.length = length;
    if (metrics.horizontalAdvance(intro.left(location + length)) < width) {
        placement.shown = Shown::FromStart;
        return placement;
    }
    if (metrics.horizontalAdvance(intro.mid(location)) < width) {
        placement.shown = Shown::FromEnd;
        return placement;
    }
    placement.shown = Shown::Centred;
    // A match wider than the place is cut to it: no piece reaches left of the place and no
    // width goes negative.
    const qreal place = std::max<qreal>(width, 0);
    placement.middleWidth = std::min(metrics.horizontalAdvance(intro.mid(location, length)), place);
    placement.beforeWidth = (place - placement.middleWidth) / 2;
    placement.middleX = placement.beforeWidth;
    placement.afterX = placement.middleX + placement.middleWidth;
    placement.afterWidth = placement.beforeWidth;
    return placement;
}

Placement place(const QString& intro, const QList<Match>& matches, qreal width, const QFontMetricsF& metrics)
{
    if (matches.isEmpty())
        return {};
    Placement whole;
    whole.shown = Shown::FromStart;
    if (metrics.horizontalAdvance(intro) < width)
        return whole;
    const Match& first = matches.first();
    if (first.hit == 0)
        return whole;
    if (matches.size() == 1)
        return placeMatch(intro, first.hit, first.keyWord.size(), width, metrics);

    // The span from the earliest match so far to the end of the next listed one, as long as it
    // fits; the first that does not ends the span where its word begins.
    Match anchor = first;
    qsizetype spanLength = first.keyWord.size();
    for (qsizetype i = 1; i < matches.size(); ++i) {
        Match further = matches.at(i);
        if (further.hit < anchor.hit)
            std::swap(anchor, further);
        spanLength = further.hit + further.keyWord.size() - anchor.hit;
        if (metrics.horizontalAdvance(intro.mid(anchor.hit, spanLength)) > width) {
            spanLength -= further.keyWord.size();
            break;
        }
    }
    return placeMatch(intro, anchor.hit, spanLength, width, metrics);
}

} // namespace community_intro
