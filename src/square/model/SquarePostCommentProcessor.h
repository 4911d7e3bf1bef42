#pragma once

#include "richtext/STElement.h"

#include <QList>
#include <QString>

// Turns the stored text of a square post, comment or reply into rich-text elements, and cuts a
// text to a weighted length for one-line displays. Stateless.
//
// The markup composers write: a mention "<M 42>@name</M>" (reply rows write the author without
// the at sign), a smiley "[name]" with a name of the smiley table; web addresses as typed.
// Smileys are found first, then mentions, then links: a smiley inside a mention's name breaks
// the mention, an address inside one stays part of it. Topics ("#...#") are plain text here.
class SquarePostCommentProcessor {
public:
    // What a web link shows in place of its address.
    static inline const QString kLinkTitle = QStringLiteral("网页链接");
    static inline const QString kMentionColor = QStringLiteral("#338cca");
    static constexpr double kLineSpacing = 6;
    static constexpr int kLinkFontSize = 14;

    // The elements in text order; none for an empty text.
    static QList<STElementPtr> parsePostComment(const QString& text);

    // The steps of the parse, each on a plain text; each gives none for an empty text.
    static QList<STElementPtr> separateFaceElements(const QString& text);
    // One plain element holding the whole text.
    static QList<STElementPtr> separateTopicElements(const QString& text);
    static QList<STElementPtr> separateAtElements(const QString& text);
    static QList<STElementPtr> separateUrlLinkElements(const QString& text);

    // The head of the text up to a weight of `length`: a UTF-16 unit above 127 weighs 2 unless
    // it is a blank (space or tab), any other 1. The unit that reaches or passes the limit is
    // kept (so a result may weigh length + 1), at least one unit of a non-empty text is kept,
    // and a surrogate pair is never split.
    static QString cutOutContent(const QString& text, quint64 length);
};
