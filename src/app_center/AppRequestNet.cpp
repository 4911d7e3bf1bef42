#include "app_center/AppRequestNet.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QVariantMap>

std::shared_ptr<RequestResult> AppRequestNet::getAppUpdateInfo(std::uint32_t appId, const QString& product,
                                                               std::int64_t curVer)
{
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    const QVariantMap hosts = zq_fileConfigKivCurrentVersionApiURL(configuration.kivApiAttributes()).toMap();
    const QString url = QStringLiteral("https://%1/api/release").arg(hosts.value(QStringLiteral("app")).toString());

    BaseHTTPRequestOperationManager manager;
    const QVariantMap parameters{{QStringLiteral("appid"), appId},
                                 {QStringLiteral("product"), product},
                                 {QStringLiteral("cver"), QVariant::fromValue<qint64>(curVer)},
                                 {QStringLiteral("type"), QStringLiteral("json")}};
    std::optional<platform::Error> error;
    const auto operation = manager.GETSynchronous(url, parameters, BaseHTTPRequestOperationManager::HeaderBlock(), &error);

    const auto response = operation ? operation->response() : std::nullopt;
    const int status = response ? response->statusCode : 0;
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    auto result = RequestResult::requestResultWithResponsCode(status, reply.userType() == QMetaType::QVariantMap ? reply : QVariant());
    if (status != 200) {
        const QString message = reply.toMap().value(QStringLiteral("msg")).toString();
        if (!message.isEmpty())
            result->setHintMessage(message);
        else if (error)
            result->setHintMessage(error->localizedDescription());
    }
    return result;
}
