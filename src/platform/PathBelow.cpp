#include "platform/PathBelow.h"

#include <QDir>

namespace platform {

QString pathBelow(const QString& folder, const QString& relative)
{
    if (folder.isEmpty())
        return QString();
    const QString base = QDir::cleanPath(folder);
    QString inner = relative;
    while (inner.startsWith(QLatin1Char('/')))
        inner.remove(0, 1);
    const QString joined = QDir::cleanPath(base + QLatin1Char('/') + inner);
    const bool inside = joined == base || joined.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
    return inside ? joined : QString();
}

} // namespace platform
