#pragma once

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QString>
#include <QVariantMap>

// The configuration of the resources with the office platform's hosts replaced; "timeout" 1 s.
inline bool useOfficePlatformHosts(const QString& folder, const QVariantMap& compatible, const QVariantMap& current)
{
    auto root = platform::PropertyList::readFile(QStringLiteral(TOVANE_RESOURCES_DIR) + QStringLiteral("/SysConfig.plist"));
    if (!root)
        return false;
    QVariantMap config = root.value().toMap();
    const QString node = config.value(QStringLiteral("selectNode")).toString();
    QVariantMap nodeConfig = config.value(node).toMap();
    nodeConfig.insert(QStringLiteral("KIV_API_URL"), QVariantMap{{QStringLiteral("COMPATIBLE_VERSION"), compatible}, {QStringLiteral("VERSION"), current}});
    nodeConfig.insert(QStringLiteral("NETWORKING_CONFIG"), QVariantMap{{QStringLiteral("timeout"), 1}});
    config.insert(node, nodeConfig);
    const QString file = QDir(folder).filePath(ZqBaseFileConfigManager::kFileName);
    if (!platform::PropertyList::writeFile(file, config, platform::PropertyListFormat::Xml))
        return false;
    ZqBaseFileConfigManager::useConfigurationFile(file);
    return true;
}

