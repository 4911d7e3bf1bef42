#include "foundation/fileconfig/DeviceModel.h"

#include <QFile>
#include <QSysInfo>

namespace {

QString firmwareProductName()
{
    QFile file(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString name = QString::fromUtf8(file.readLine(128)).trimmed();
    // Boards without a vendor-set name report placeholders.
    if (name.isEmpty() || name.contains(QLatin1String("O.E.M"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("System Product Name"), Qt::CaseInsensitive))
        return QString();
    return name;
}

} // namespace

QString deviceModelShortName()
{
    static const QString model = [] {
        const QString name = firmwareProductName();
        return name.isEmpty() ? QStringLiteral("Desktop") : name;
    }();
    return model;
}

QString systemName()
{
    return QSysInfo::productType();
}

QString systemVersion()
{
    return QSysInfo::productVersion();
}
