#include "foundation/common_framework/http/YbCommHttpDelegate.h"

QString YbCommHttpDelegate::targetURLOfCommHttp(YbCommHttp&)
{
    return QStringLiteral("");
}

QString YbCommHttpDelegate::methodOfCommHttp(YbCommHttp&)
{
    return QStringLiteral("POST");
}

QMap<QString, QString> YbCommHttpDelegate::allHTTPHeaderFieldsOfCommHttp(YbCommHttp&)
{
    return {};
}

QByteArray YbCommHttpDelegate::transferDataOfCommHttp(YbCommHttp&)
{
    return {};
}

void YbCommHttpDelegate::commHttpDidCommWithResponeHeader(YbCommHttp&, const std::optional<YbHttpURLResponse>&,
                                                          const QByteArray&)
{
}

void YbCommHttpDelegate::commHttpDidFailToComm(YbCommHttp&)
{
}

void YbCommHttpDelegate::commHttpDidReceiveResponse(YbCommHttp&, const YbHttpURLResponse&)
{
}

void YbCommHttpDelegate::commHttpDidReceiveData(YbCommHttp&, const QByteArray&, std::int64_t, const QByteArray&)
{
}
