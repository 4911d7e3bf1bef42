#include "foundation/network/YbNetReqKiv.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"

#include "user/core/UserInterface.h"

#include "platform/Bundle.h"

#include <QNetworkCookie>

QString YbNetReqKiv::session()
{
    return UserInterface::curUserSession();
}

HTTPHeaderFields YbNetReqKiv::allHTTPHeaderFields()
{
    const QVariantMap hosts = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    const QString host = hosts.value(QStringLiteral("main")).toString();
    const QString sid = session();
    if (host.isEmpty() || sid.isEmpty())
        return {};
    QNetworkCookie cookie(QByteArrayLiteral("PHPSESSID"), sid.toUtf8());
    cookie.setDomain(host);
    return {{QStringLiteral("Cookie"), QString::fromUtf8(cookie.toRawForm(QNetworkCookie::NameAndValueOnly))}};
}

bool YbNetReqKiv::returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                           const QByteArray& responseData, QString* errorMsg)
{
    if (!response || response->statusCode != 200) {
        if (errorMsg)
            *errorMsg = platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentFailed"));
        return false;
    }
    if (!JSONValueExt(QString::fromUtf8(responseData)).isValid()) {
        if (errorMsg)
            *errorMsg = platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentError"));
        return false;
    }
    return true;
}

QString YbNetReqKiv::getErrorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error)
{
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.typeId() == QMetaType::QVariantMap) {
        const QVariant message = safeObjectForKey(reply.toMap(), QStringLiteral("msg"));
        return message.isValid() ? message.toString() : QString();
    }
    return requestErrorDisplayMessage(error);
}

QString YbNetReqKiv::failMsgOfHttpOperation(const HTTPRequestOperation*, qint64 code)
{
    return HTTPRequestOperation::localizedStringForCode(code);
}
