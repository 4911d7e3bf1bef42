#include "weibo/net/detail/WeiboReplyText.h"

#include "foundation/category/JsonExt.h"

#include "platform/Bundle.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace weibo_net_detail {

QString replyMessage(const QByteArray& body)
{
    const QVariant reply = JSONValueExt(QString::fromUtf8(body));
    if (reply.typeId() != QMetaType::QVariantMap)
        return QString();
    const QVariantMap map = reply.toMap();
    const QString message = map.value(u"message"_s).toString();
    return message.isEmpty() ? map.value(u"msg"_s).toString() : message;
}

bool checkJsonReply(const std::optional<HTTPResponse>& response, const QByteArray& body, QString* errorMsg,
                    const std::function<QString(int status, const QByteArray& body)>& statusText)
{
    const int status = response ? response->statusCode : 0;
    QString text;
    if (status == 200) {
        if (JSONValueExt(QString::fromUtf8(body)).isValid())
            return true;
        text = platform::localizedString(kMalformedReplyKey);
    } else {
        text = statusText(status, body);
    }
    if (errorMsg)
        *errorMsg = text;
    return false;
}

} // namespace weibo_net_detail
