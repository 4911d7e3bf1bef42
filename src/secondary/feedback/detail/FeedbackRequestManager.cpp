#include "secondary/feedback/detail/FeedbackRequestManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPResponseSerializer.h"

FeedbackRequestManager::FeedbackRequestManager()
{
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
    auto replies = std::make_shared<JSONResponseSerializer>();
    replies->setAcceptableContentTypes(QStringList{QStringLiteral("application/json"), QStringLiteral("text/json"),
                                                   QStringLiteral("text/javascript"), QStringLiteral("text/html")});
    setResponseSerializer(std::move(replies));
}

QString FeedbackRequestManager::feedbackServerAddress(const QString& path)
{
    QString server = ZqBaseFileConfigManager::shareManager().localSettings().value(kServerURLSetting).toString().trimmed();
    if (server.isEmpty())
        server = kBuiltInServerURL;
    while (server.endsWith(u'/'))
        server.chop(1);
    return server + path;
}
