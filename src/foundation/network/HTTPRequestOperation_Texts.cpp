// The user texts of request errors: URL-loading codes from the string table, HTTP statuses in
// the platform's standard wording.
#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Bundle.h"

#include <QHash>

QString HTTPRequestOperation::localizedStringForCode(qint64 code)
{
    static const QHash<qint64, QString> keys = {
        {306, platform::textKey(QStringLiteral("HTTPRequestOperationError_NetworkConnectionSlow"))},
        {-1016, platform::textKey(QStringLiteral("HTTPRequestOperationError_CannotDecodeContentData"))},
        {-1011, platform::textKey(QStringLiteral("HTTPRequestOperationError_BadServerResponse"))},
        {-1010, platform::textKey(QStringLiteral("HTTPRequestOperationError_RedirectToNonExistentLocation"))},
        {-1009, platform::textKey(QStringLiteral("HTTPRequestOperationError_NotConnectedToInternet"))},
        {-1008, platform::textKey(QStringLiteral("HTTPRequestOperationError_ResourceUnavailable"))},
        {-1007, platform::textKey(QStringLiteral("HTTPRequestOperationError_HTTPTooManyRedirects"))},
        {-1006, platform::textKey(QStringLiteral("HTTPRequestOperationError_DNSLookupFailed"))},
        {-1005, platform::textKey(QStringLiteral("HTTPRequestOperationError_NetworkConnectionLost"))},
        {-1004, platform::textKey(QStringLiteral("HTTPRequestOperationError_CannotConnectToHost"))},
        {-1003, platform::textKey(QStringLiteral("HTTPRequestOperationError_CannotFindHost"))},
        {-1001, platform::textKey(QStringLiteral("HTTPRequestOperationError_TimedOut"))},
        {-1, platform::textKey(QStringLiteral("HTTPRequestOperationError_Unknown"))},
    };
    const auto it = keys.constFind(code);
    if (it == keys.constEnd())
        return localizedStringForStatusCode(int(code));
    // A table without the key answers the key itself; the text then is empty.
    const QString text = platform::localizedString(*it);
    return text == *it ? QStringLiteral("") : text;
}

QString HTTPRequestOperation::localizedStringForStatusCode(int statusCode)
{
    static const QHash<int, QString> texts = {
        {100, QStringLiteral("continue")},
        {101, QStringLiteral("switching protocols")},
        {200, QStringLiteral("no error")},
        {201, QStringLiteral("created")},
        {202, QStringLiteral("accepted")},
        {203, QStringLiteral("non-authoritative information")},
        {204, QStringLiteral("no content")},
        {205, QStringLiteral("reset content")},
        {206, QStringLiteral("partial content")},
        {300, QStringLiteral("multiple choices")},
        {301, QStringLiteral("moved permanently")},
        {302, QStringLiteral("found")},
        {303, QStringLiteral("see other")},
        {304, QStringLiteral("not modified")},
        {305, QStringLiteral("needs proxy")},
        {307, QStringLiteral("temporarily redirected")},
        {400, QStringLiteral("bad request")},
        {401, QStringLiteral("unauthorized")},
        {402, QStringLiteral("payment required")},
        {403, QStringLiteral("forbidden")},
        {404, QStringLiteral("not found")},
        {405, QStringLiteral("method not allowed")},
        {406, QStringLiteral("unacceptable")},
        {407, QStringLiteral("proxy authentication required")},
        {408, QStringLiteral("request timed out")},
        {409, QStringLiteral("conflict")},
        {410, QStringLiteral("no longer exists")},
        {411, QStringLiteral("length required")},
        {412, QStringLiteral("precondition failed")},
        {413, QStringLiteral("request too large")},
        {414, QStringLiteral("requested URL too long")},
        {415, QStringLiteral("unsupported media type")},
        {416, QStringLiteral("requested range not satisfiable")},
        {417, QStringLiteral("expectation failed")},
        {500, QStringLiteral("internal server error")},
        {501, QStringLiteral("unimplemented")},
        {502, QStringLiteral("bad gateway")},
        {503, QStringLiteral("service unavailable")},
        {504, QStringLiteral("gateway timed out")},
        {505, QStringLiteral("unsupported version")},
    };
    if (const auto it = texts.constFind(statusCode); it != texts.constEnd())
        return *it;
    if (statusCode >= 100 && statusCode < 200)
        return QStringLiteral("informational");
    if (statusCode >= 200 && statusCode < 300)
        return QStringLiteral("success");
    if (statusCode >= 300 && statusCode < 400)
        return QStringLiteral("redirected");
    if (statusCode >= 400 && statusCode < 500)
        return QStringLiteral("client error");
    if (statusCode >= 500 && statusCode < 600)
        return QStringLiteral("server error");
    return QStringLiteral("unknown");
}
