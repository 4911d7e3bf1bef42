#pragma once

#include <QString>
#include <QStringList>

namespace richtext_input::detail {

// The longest piece of text one chat message carries, in UTF-16 units.
constexpr qsizetype kMessagePieceLength = 256;

// Cuts a text into the pieces sent as separate messages, in order: at most 256 units each
// (plus what keeping a character whole adds), never inside a known smiley token "[name]" of
// up to nine units that crosses a cut, and never inside a surrogate pair or a character with
// its combining marks (a lone surrogate would reach the wire as a broken character).
QStringList splitMessageText(const QString& text);

// The weighted length every post, comment, reply and news-comment limit is measured in: a
// non-ASCII unit counts 1, an ASCII unit (line feed included) or a blank (space, tab) one
// half, the halves rounded up; a text of blanks only counts 0.
qint64 weightedLength(const QString& text);

} // namespace richtext_input::detail
