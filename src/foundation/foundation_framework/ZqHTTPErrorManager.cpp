#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "foundation/category/SafeDictionary.h"
#include "foundation/network/HTTPRequestErrors.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"

#include "platform/Log.h"

#include <QHash>

namespace {

// Business codes whose text the application words itself.
const QHash<QString, QString>& knownBusinessTexts()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("105010204"), QStringLiteral("原帖不存在")},
        {QStringLiteral("105010202"), QStringLiteral("新闻不存在")},
        {QStringLiteral("105010011"), QStringLiteral("数据过期,请重新刷新")},
    };
    return texts;
}

// A business code as text: servers send a text, some send a number.
QString codeText(const QVariant& value)
{
    if (!value.isValid() || value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return QString();
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
    }
    return value.toString();
}

} // namespace

QString ZqHTTPErrorManager::parseHttpError(const std::optional<platform::Error>& error)
{
    if (error && error->code == ForumNetErrorBusiness) {
        const QVariant record = safeObjectForKey(error->userInfo, ForumNetErrorResponseKey);
        if (record.metaType() != QMetaType::fromType<ForumBussinesErrorInfo>())
            return QString();
        const auto info = record.value<ForumBussinesErrorInfo>();
        return knownBusinessTexts().value(info.code, info.msg);
    }
    if (error && error->code == ForumNetErrorUnparsableReply)
        return QStringLiteral("数据解析异常");
    return requestErrorDisplayMessage(error);
}

void ZqHTTPErrorManager::decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation)
{
    if (!error || !*error)
        return;
    const std::optional<HTTPResponse> response = operation.response();
    const QVariant object = operation.responseObject();
    if (!response || response->statusCode == 0 || object.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap reply = object.toMap();
    ForumBussinesErrorInfo info;
    info.code = codeText(safeObjectForKey(reply, QStringLiteral("error_code")));
    if (info.code.isNull())
        return;
    info.msg = safeObjectForKey(reply, QStringLiteral("err_msg")).toString();
    LOG_ERROR(u"decodeBussinessError code＝%@，msg=%@，url＝%@,httpbody=%@", info.code, info.msg,
              operation.request().url.toString(), QString::fromUtf8(operation.request().body));
    *error = platform::Error{ForumNetErrorDomain, ForumNetErrorBusiness,
                             {{ForumNetErrorResponseKey, QVariant::fromValue(info)}}};
}

platform::Error ZqHTTPErrorManager::httpResponseDataPraseError()
{
    return platform::Error{ForumNetErrorDomain, ForumNetErrorUnparsableReply, {}};
}

int ZqHTTPErrorManager::getHttpErrorType(const std::optional<platform::Error>&)
{
    return 0;
}
