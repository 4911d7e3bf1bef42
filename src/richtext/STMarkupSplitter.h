#pragma once

#include "richtext/STElement.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace st {

// Splits a text into plain runs (`STWeiboTextElement`) and the elements its markup makes, in
// text order: `token` gives the element of one match of `pattern`, or null for a match that is
// no token (its characters stay in the plain run around it). An empty text gives no elements.
// `opening` is the character every match starts with, so a text without it is plain at once.
// The split is shared by the feeds whose posts carry smileys, topics and mentions.
template<typename Token>
QList<STElementPtr> separateByPattern(const QString& text, const QRegularExpression& pattern, QStringView opening,
                                      Token token)
{
    QList<STElementPtr> elements;
    if (text.isEmpty())
        return elements;
    if (!text.contains(opening)) {
        elements.append(STWeiboTextElement::elementWithText(text));
        return elements;
    }
    qsizetype position = 0;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        STElementPtr element = token(match.capturedView());
        if (!element)
            continue;
        // The match's own place: searching its text again could land inside an earlier
        // refused match holding the same characters.
        if (match.capturedStart() > position)
            elements.append(STWeiboTextElement::elementWithText(text.mid(position, match.capturedStart() - position)));
        elements.append(std::move(element));
        position = match.capturedEnd();
    }
    if (position < text.size())
        elements.append(STWeiboTextElement::elementWithText(text.mid(position)));
    return elements;
}

// The smileys of a text: each "[name]" whose name the smiley table knows (the shortest bracket
// run that holds no "<") becomes a smiley element, not animated; any other bracket run stays
// in the plain text.
QList<STElementPtr> separateSmileyElements(const QString& text);

} // namespace st
