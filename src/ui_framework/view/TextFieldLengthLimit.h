#pragma once

#include "uikit/UIGeometry.h"

#include <QString>
#include <optional>

// The length limits of the text-field rows, as decisions on one proposed edit (a UTF-16 range of
// the old text and its replacement). Texts are cut on whole characters: never between the two
// halves of a surrogate pair, so a cut text may end one unit short of the limit.
namespace textfieldlimit {

// The first `length` units of the text, backing off one unit rather than splitting a pair.
QString leftOnWholeCharacters(const QString& text, qsizetype length);

// The button row: deleting and a line feed always pass; other edits pass while they start
// before the limit (a paste there passes whatever its length).
bool shouldChangeWithinLimit(NSRange range, const QString& replacement, qsizetype limit);

// The caption row's decision: whether the edit passes as proposed, else the text the field
// takes instead (and whether the field then gives up the keyboard).
struct Decision {
    bool accept = true;
    std::optional<QString> replacementText;
    bool resignFirstResponder = false;
};
Decision shouldChangeCuttingToLimit(const QString& text, NSRange range, const QString& replacement, qsizetype limit);

} // namespace textfieldlimit
