#include "personal_home/category/TagComparison.h"

int compareTag(const QVariantMap& tag, const QVariantMap& other)
{
    const qint64 mine = tag.value(QStringLiteral("tagid")).toLongLong();
    const qint64 theirs = other.value(QStringLiteral("tagid")).toLongLong();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}
