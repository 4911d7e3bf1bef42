#include "foundation/category/SafeFileKey.h"

#include <algorithm>

bool isSafeFileKey(const QString& key)
{
    constexpr qsizetype kLongest = 128;
    if (key.isEmpty() || key.size() > kLongest || key.front() == u'.')
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.'
            || u == u'_' || u == u'-';
    });
}
