#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The credentials, host and reply checks of the microblog's JSON interface as the older
// requests read them from the configuration. Stateless; any thread.
class NetRequest_basic {
public:
    NetRequest_basic() = delete;

    static constexpr double kRequestTimeOut = 20;

    // "app_key_v2", "app_secret_v2" and "main_url_v2" of the microblog section.
    static QString appKey();
    static QString appSecret();
    static QString getServerHost();
    static double requestTimeOut() { return kRequestTimeOut; }
    // The user text of a URL-loading error code.
    static QString failMsgOfHttpOperation(const HTTPRequestOperation::Ptr& operation, qint64 code);
    // True for status 200 with a JSON body; otherwise false and the text: a malformed reply's
    // for a 200, `getErrMsgFromCode` for any other status.
    static bool returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                        const QByteArray& responseData, QString* errorMsg);
    // True for status 200; otherwise false and the text of a failed connection.
    static bool returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response, QString* errorMsg);
    // The body's "message" (else "msg") when it is JSON and has one; otherwise "网络连接失败".
    static QString getErrMsgFromCode(int statusCode, const QByteArray& responseData);
};
