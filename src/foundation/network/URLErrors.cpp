#include "foundation/network/URLErrors.h"

namespace URLErrors {

QString description(qint64 code)
{
    switch (code) {
    case Cancelled:
        return QStringLiteral("cancelled");
    case BadURL:
        return QStringLiteral("unsupported URL");
    case TimedOut:
        return QStringLiteral("The request timed out.");
    case UnsupportedURL:
        return QStringLiteral("unsupported URL");
    case CannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case CannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case NetworkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case DNSLookupFailed:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case HTTPTooManyRedirects:
        return QStringLiteral("too many HTTP redirects");
    case ResourceUnavailable:
        return QStringLiteral("resource unavailable");
    case NotConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case RedirectToNonExistentLocation:
        return QStringLiteral("redirected to nowhere");
    case BadServerResponse:
        return QStringLiteral("bad server response");
    case CannotDecodeContentData:
        return QStringLiteral("cannot decode raw data");
    case FileDoesNotExist:
        return QStringLiteral("The requested file does not exist.");
    case SecureConnectionFailed:
        return QStringLiteral("An SSL error has occurred and a secure connection to the server cannot be made.");
    case ServerCertificateHasBadDate:
        return QStringLiteral("The certificate for this server has expired.");
    case ServerCertificateUntrusted:
        return QStringLiteral("The certificate for this server is invalid.");
    case ServerCertificateNotYetValid:
        return QStringLiteral("The certificate for this server is not yet valid.");
    default:
        return QStringLiteral("unknown error");
    }
}

platform::Error make(qint64 code, const QUrl& url)
{
    platform::Error error{kDomain, code, {{platform::Error::kLocalizedDescriptionKey, description(code)}}};
    if (!url.isEmpty())
        error.userInfo.insert(kFailingURLStringKey, url.toString());
    return error;
}

} // namespace URLErrors
