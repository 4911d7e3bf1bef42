#pragma once

#include <QString>

class GrowingTextView;
class InputToolTextViewNode;
class UIButton;

namespace richtext_input::detail {

// What the tool bars do with the smiley board's picks in their text field, at the field
// node's remembered insertion point.

// Inserts "[name]" of a system smiley; nothing for a smiley without a name.
void insertSystemSmiley(InputToolTextViewNode& node, int smileyId);
void insertEmoji(InputToolTextViewNode& node, const QString& emoji);
// Deletes one unit, or a whole two-unit emoji of the emoji list, before the remembered
// location (the field then removes a whole smiley token whose "]" went). Answers whether the
// text is not empty afterwards.
bool deleteBackward(InputToolTextViewNode& node);
// "extsmiley:ID", the text of an extended smiley sent on its own.
QString extendedSmileyMessage(qint64 smileyId);
// Whether the last two units of a text are an emoji of the emoji list.
bool endsWithListedEmoji(const QString& text);
// Shows the end of the field's text.
void scrollTextViewToEnd(GrowingTextView* view);

} // namespace richtext_input::detail

namespace richtext_input::detail {

// Places a composer's text field so that one line of text fills `frame` exactly (the text
// centred), so it grows only from its second line on.
void placeTextField(GrowingTextView* view, const QRectF& frame);

} // namespace richtext_input::detail
