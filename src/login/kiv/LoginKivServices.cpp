#include "login/kiv/LoginKivServices.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

namespace {

constexpr double kDefaultKivTimeoutSeconds = 60;

std::unique_ptr<BaseHTTPRequestOperationManager> makeManager(const QUrl& baseURL, double timeout)
{
    auto manager = std::make_unique<BaseHTTPRequestOperationManager>(baseURL);
    manager->requestSerializer().setTimeoutInterval(timeout);
    manager->requestSerializer().setHTTPShouldHandleCookies(false);
    return manager;
}

} // namespace

LoginKivServices& LoginKivServices::instance()
{
    static LoginKivServices services;
    return services;
}

LoginKivServices::LoginKivServices()
{
    const ZqBaseFileConfigManager& config = ZqBaseFileConfigManager::shareManager();
    const auto configuredTimeout = zq_fileConfigNetworkingTimeout(config.networkingConfigAttributes());
    const double timeout = configuredTimeout > 0 ? double(configuredTimeout) : kDefaultKivTimeoutSeconds;
    const QVariantMap hosts = zq_fileConfigKivCurrentVersionApiURL(config.kivApiAttributes()).toMap();
    const QString mainHost = hosts.value(QStringLiteral("main")).toString();
    const QString passportHost = zq_fileConfigKivPassportURL(hosts).toString();

    const QUrl mainBase = YbCommonFunc::stringIsNullOrEmpty(mainHost) ? QUrl()
                                                                       : BaseHTTPRequestOperationManager::baseURLFromHost(mainHost);
    const QUrl passportBase =
        passportHost.isEmpty() ? QUrl() : BaseHTTPRequestOperationManager::baseURLFromHost(passportHost);
    m_httpOpMgr = makeManager(mainBase, timeout);
    m_apiPassportHttpOpMgr = makeManager(passportBase, timeout);
    // The session check falls back to the main host when no passport host is configured.
    m_httpCheckLoginSessionMgr =
        makeManager(passportBase.isEmpty() ? QUrl(QStringLiteral("https://") + mainHost) : passportBase, timeout);
}

std::optional<QVariantMap> LoginKivServices::dataReturnFromLoginInterfaceLastTimeSuccessCall() const
{
    std::lock_guard lock(m_mutex);
    return m_lastSuccess;
}

void LoginKivServices::setDataReturnFromLoginInterfaceLastTimeSuccessCall(const QVariantMap& data)
{
    QVariantMap kept = data;
    kept.remove(QStringLiteral("password"));
    std::lock_guard lock(m_mutex);
    m_lastSuccess = std::move(kept);
}
