#pragma once

#include <QList>
#include <QNetworkReply>
#include <QSslError>

namespace foundation::detail {

// Whether the reply's error only restates its HTTP status (404, 500, ...): the request itself
// went through, and the status is judged by the response serializer.
bool isHttpStatusError(QNetworkReply::NetworkError error);

// The URL-loading code of a transport failure. A cancellation is -999, or -1001 when it was
// the request's own time-out; TLS failures take the code of their first certificate error.
qint64 urlErrorCode(QNetworkReply::NetworkError error, bool timedOut, const QList<QSslError>& sslErrors);

} // namespace foundation::detail
