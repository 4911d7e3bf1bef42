#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QString>
#include <QStringList>

#include <optional>

// What every REST request passes through when something goes wrong: the failure log, the
// cancellation test, the text shown to the user, and the builder of the request managers' own
// errors.

// Posted, off the main thread, for every logged request that was answered HTTP 401; its object
// is the request operation (HTTPRequestOperation::Ptr).
inline const QString BaseHTTPRequestOperationUnauthorizedNotification =
    QStringLiteral("BaseHTTPRequestOperationUnauthorizedNotification");

// Logs a failed request. With a response: at error level its method, URL, status and the
// error's code and reason, and at debug level the whole exchange in one line (method, URL,
// request header fields and body, then the status, header fields and text of the response), so
// no reply's text reaches the error level. Without one: at error level, in one line, method,
// URL, request header fields and body, "response:not response" and the error's code and reason.
// A request with a response and no error writes nothing. Cookies, session ids, passwords,
// tickets and secret headers show as "***". An HTTP 401 reply also posts
// BaseHTTPRequestOperationUnauthorizedNotification on a global queue (counted).
void BaseHTTPRequestErrorLog(const HTTPRequestOperation::Ptr& operation);

// True for a URL-loading error -999.
bool isRequestCancelledError(const std::optional<platform::Error>& error);

// The text to show the user: the string table's text for the serializer's -1011 and -1016
// (the latter also for a body that is no JSON, NSCocoaErrorDomain 3840), the description of any
// other URL-loading error, and the empty text for a cancellation, for no error and for anything
// else.
QString requestErrorDisplayMessage(const std::optional<platform::Error>& error);

// When `error` is given, stores a new error with the domain and code and those of the texts
// that are given (not null, not empty for the options).
void fillOutError(std::optional<platform::Error>* error, const QString& domain, qint64 code,
                  const QString& description, const QString& failureReason = QString(),
                  const QString& recoverySuggestion = QString(), const QStringList& recoveryOptions = {});
