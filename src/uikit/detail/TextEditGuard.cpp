#include "uikit/detail/TextEditGuard.h"

namespace detail {

std::pair<NSRange, QString> TextEditGuard::describe(const QString& edited) const
{
    const QString& old = m_text;
    // The edit starts at or before the old selection (typing replaces it, backspace deletes
    // before it); the common prefix may not reach past that, or repeated letters would put
    // the change in the wrong place.
    qsizetype prefix = 0;
    const qsizetype limit = std::min({old.size(), edited.size(), qsizetype(m_selection.start)});
    while (prefix < limit && old[prefix] == edited[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < edited.size() - prefix &&
           old[old.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;
    const NSRange range{prefix, old.size() - prefix - suffix};
    return {range, edited.mid(prefix, edited.size() - prefix - suffix)};
}

} // namespace detail
