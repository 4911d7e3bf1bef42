#pragma once

#include "platform/Pasteboard.h"

#include <QString>
#include <QStringList>

#include <optional>

// A chat message copied from its bubble, as one pasteboard item: its one-line text as plain
// text (pictures shown as the picture placeholder) and, under our own kind
// (Pasteboard::mimeType(kKind)), the JSON {"PicKey": {"content": ["TYPE:POS:KEY", ...]}} of its
// picture entries. The copy menu writes it; the text builders read it back when the typed text
// is that pasted copy, unchanged (docs/chat-pasteboard.md).
//
// Other programs can write our kind too: the entries are read defensively.
namespace ChatPasteboard {

inline const QString kKind = QStringLiteral("chatmsg");

// The item the copy menu puts on the pasteboard.
platform::PasteboardItem itemFor(const QString& displayText, const QStringList& pictureEntries);
// The picture entries of an item: only elements "TYPE:POS:KEY" of a picture type, a position
// from 0 to the length of the item's text, and a key that may name a file; the rest is left
// out (logged). Empty without our kind or when it does not parse.
QStringList pictureEntries(const platform::PasteboardItem& item);
// When the typed text holds the picture placeholder and equals the general pasteboard's text,
// that item's picture entries; otherwise nothing. Reads the pasteboard on the main thread
// (waiting for it from another thread).
std::optional<QStringList> pastedPictureEntries(const QString& typed);

} // namespace ChatPasteboard
