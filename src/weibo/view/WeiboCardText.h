#pragma once

#include "richtext/STDocument.h"

#include <QColor>
#include <QString>

// The rich text of the microblog cards and box rows: "Helvetica" 14 with line spacing 6 in the
// cards' brown. Main thread.
namespace weibo_card_text {

inline const QColor kTextColor(94, 80, 67);
// A document is laid out in a frame this high, which holds every line.
inline constexpr double kLayoutHeight = 5000;
// A text view is never lower than this, however short its text.
inline constexpr double kMinimumTextHeight = 16;
// A card's text starts this far below the part above it and ends this far from the card's right.
inline constexpr double kTextTop = 10;
inline constexpr double kTextRightMargin = 8;
// A quoted box (a forwarded topic, the topic or comment a box row concerns): it starts this far
// below the text, its text is this much narrower than the box and starts this far inside it,
// and the box is its text's height and this padding high (18 above the text, 10 below).
inline constexpr double kBoxGap = 8;
inline constexpr double kBoxRightMargin = 10;
inline constexpr double kBoxTextNarrower = 18;
inline constexpr double kBoxTextInset = 10;
inline constexpr double kBoxTextTop = 18;
inline constexpr double kBoxPadding = 28;

// Gives the document its builder for the width and its look (in `color`) when it has none yet,
// which it keeps from then on, so every card that shows it lays it out alike; lays it out the
// first time and answers its height (a laid-out document keeps its frame).
double layout(STDocument& document, double width, const QColor& color = kTextColor);

// Gives a document another colour, laid out again at once when it was laid out already;
// nothing when it has that colour.
void setTextColor(STDocument& document, const QColor& color);

// A new document of a microblog text (its smileys, topics, mentions and links); an empty text
// gives a document without elements.
STDocumentPtr documentOfText(const QString& text, bool isLongArticle);

} // namespace weibo_card_text
