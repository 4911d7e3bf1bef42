#pragma once

#include <QString>

namespace yb_detail {

// The platform's "white space": blanks of every kind (Unicode space separators) and the tab.
bool isWhiteSpace(char32_t c);
// White space plus line breaks (LF, VT, FF, CR, NEL, line and paragraph separators).
bool isWhiteSpaceOrNewline(char32_t c);

// The text without white space (and line breaks, when asked) at both ends.
QString trimmed(const QString& text, bool alsoNewlines);

} // namespace yb_detail
