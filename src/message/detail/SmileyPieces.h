#pragma once

#include <QString>

#include <functional>

namespace smiley_pieces {

// Walks a text with smileys written as "[name]": `onText` gets each piece between smileys (an
// empty one before a smiley that follows another or starts the text, none after the last), then
// `onSmiley` the smiley's id. A bracketed word that names no smiley stays in its piece.
void forEachPiece(const QString& text, const std::function<void(const QString& piece)>& onText,
                  const std::function<void(int smileyId)>& onSmiley);

} // namespace smiley_pieces
