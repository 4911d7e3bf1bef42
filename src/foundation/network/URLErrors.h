#pragma once

#include "platform/Error.h"

#include <QString>
#include <QUrl>

// The URL-loading errors of the request layer: the platform's domain and codes, so that texts
// and checks written against those codes keep their meaning.
namespace URLErrors {

inline const QString kDomain = QStringLiteral("NSURLErrorDomain");
// The failing URL, as text, in an error's information.
inline const QString kFailingURLStringKey = QStringLiteral("NSErrorFailingURLStringKey");

enum Code : qint64 {
    Unknown = -1,
    Cancelled = -999,
    BadURL = -1000,
    TimedOut = -1001,
    UnsupportedURL = -1002,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    DNSLookupFailed = -1006,
    HTTPTooManyRedirects = -1007,
    ResourceUnavailable = -1008,
    NotConnectedToInternet = -1009,
    RedirectToNonExistentLocation = -1010,
    BadServerResponse = -1011,
    CannotDecodeContentData = -1016,
    FileDoesNotExist = -1100,
    SecureConnectionFailed = -1200,
    ServerCertificateHasBadDate = -1201,
    ServerCertificateUntrusted = -1202,
    ServerCertificateNotYetValid = -1204,
};

// An error of the URL-loading domain with the platform's description of the code.
platform::Error make(qint64 code, const QUrl& url = {});

// The platform's description of a URL-loading code ("The request timed out.").
QString description(qint64 code);

} // namespace URLErrors
