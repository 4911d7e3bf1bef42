#pragma once

#include "foundation/common_framework/http/YbHttpURLResponse.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

class YbCommHttp;

// What a YbCommHttp asks and tells. Questions are asked on the request's worker thread when
// the request is built; results and progress arrive on the main thread. Every operation has a
// default, so a delegate implements only what it needs.
class YbCommHttpDelegate {
public:
    virtual ~YbCommHttpDelegate() = default;

    // The address; empty by default, and then the request fails.
    virtual QString targetURLOfCommHttp(YbCommHttp& http);
    virtual QString methodOfCommHttp(YbCommHttp& http);
    // Header fields to set; none by default.
    virtual QMap<QString, QString> allHTTPHeaderFieldsOfCommHttp(YbCommHttp& http);
    // The body; empty by default.
    virtual QByteArray transferDataOfCommHttp(YbCommHttp& http);

    // The transfer completed (whatever its HTTP status): the last response received, if any,
    // and every byte received.
    virtual void commHttpDidCommWithResponeHeader(YbCommHttp& http, const std::optional<YbHttpURLResponse>& response,
                                                  const QByteArray& responseData);
    // The transfer failed or timed out; YbCommHttp::errorOfConnectionFail() tells why.
    virtual void commHttpDidFailToComm(YbCommHttp& http);
    // Progress, when the request was asked to deliver it.
    virtual void commHttpDidReceiveResponse(YbCommHttp& http, const YbHttpURLResponse& response);
    virtual void commHttpDidReceiveData(YbCommHttp& http, const QByteArray& chunk, std::int64_t expectedContentLength,
                                        const QByteArray& receivedData);
};
