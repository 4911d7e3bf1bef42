// Where the IM server is: the configuration's address, or the server lookup's answer.
#include "im/service/IMService.h"

#include "im/net/IMServerLookup.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Log.h"

namespace im {

void IMService::applyLookupAddress(const QString& host, quint64 port)
{
    std::lock_guard lock(m_mutex);
    m_strHost = host;
    m_nPort = quint16(port % 65536);
}

bool IMService::updateLBS()
{
    ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    const QVariantMap& ims = configuration.imsApiAttributes();
    const QString configuredHost = zq_fileConfigIMSIp(ims).toString();
    const quint64 configuredPort = zq_fileConfigIMSPort(ims);

    // The inner network has no lookup server: its IM server is always the configured one.
    if (configuration.serverType() == ZqBaseFileConfigManager::kInnerServer) {
        applyLookupAddress(configuredHost, configuredPort);
        return true;
    }
    if (!configuration.shareFileServerURL().isEmpty() && !configuredHost.isEmpty() && configuredPort > 0) {
        applyLookupAddress(configuredHost, configuredPort);
        return true;
    }

    const QVariantMap& lbs = configuration.lbsApiAttributes();
    const IMServerLookup lookup(zq_fileConfigLBSMainURL(lbs).toString(), quint16(zq_fileConfigLBSMainPort(lbs)));
    const platform::Result<IMLBSReply> reply = lookup.updateLBS();
    if (!reply)
        return false; // logged by the lookup; the previous address stays
    if (reply.value().strHost)
        applyLookupAddress(*reply.value().strHost, reply.value().nPort);
    if (reply.value().shareFileServerURL)
        configuration.setShareFileServerURL(*reply.value().shareFileServerURL);
    return true;
}

} // namespace im
