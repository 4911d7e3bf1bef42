#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the office-platform request families of the friends and personal-home modules share:
// the session cookie, the check of a reply and the error text of a failed request.
class YbNetReqKiv {
public:
    // The current user's session id; a null text before a login.
    static QString session();

    // One "Cookie" field "PHPSESSID=<session>" for the office platform's main host; no fields
    // when the host or the session is missing.
    static HTTPHeaderFields allHTTPHeaderFields();

    // True for HTTP 200 with a body that parses as JSON; otherwise false with the text to show
    // in `errorMsg` (when given).
    static bool returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                       const QByteArray& responseData, QString* errorMsg);

    // The "msg" of the operation's parsed reply when it has one (a null text when that has no
    // "msg"); otherwise requestErrorDisplayMessage() of the error.
    static QString getErrorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);

    // The user text of a URL-loading error code.
    static QString failMsgOfHttpOperation(const HTTPRequestOperation* operation, qint64 code);
};
