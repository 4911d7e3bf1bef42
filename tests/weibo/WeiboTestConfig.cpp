#include "WeiboTestConfig.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/PropertyList.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace weibo_test {

bool useMicroblogHost(const QString& folder, const QString& host, const QVariantMap& settings, int timeoutSeconds)
{
    const QDir dir(folder);
    auto root = platform::PropertyList::readFile(QStringLiteral(TOVANE_RESOURCES_DIR) + u"/SysConfig.plist"_s);
    if (!root)
        return false;
    QVariantMap config = root.value().toMap();
    const QString node = config.value(u"selectNode"_s).toString();
    QVariantMap nodeConfig = config.value(node).toMap();
    QVariantMap weibo = nodeConfig.value(u"WEIBO_API_URL"_s).toMap();
    weibo.insert(u"main_url_v2"_s, host);
    nodeConfig.insert(u"WEIBO_API_URL"_s, weibo);
    if (timeoutSeconds > 0)
        nodeConfig.insert(u"NETWORKING_CONFIG"_s, QVariantMap{{u"timeout"_s, timeoutSeconds}});
    config.insert(node, nodeConfig);
    const QString file = dir.filePath(ZqBaseFileConfigManager::kFileName);
    if (!platform::PropertyList::writeFile(file, config, platform::PropertyListFormat::Xml))
        return false;
    if (!settings.isEmpty()
        && !platform::PropertyList::writeFile(dir.filePath(ZqBaseFileConfigManager::kSettingsFileName), settings,
                                              platform::PropertyListFormat::Xml))
        return false;
    ZqBaseFileConfigManager::useConfigurationFile(file);
    return true;
}

} // namespace weibo_test
