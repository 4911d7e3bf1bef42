#include "foundation/detail/ReplyErrors.h"

#include "foundation/network/URLErrors.h"

namespace foundation::detail {

bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

namespace {

qint64 certificateErrorCode(const QList<QSslError>& sslErrors)
{
    for (const QSslError& sslError : sslErrors) {
        switch (sslError.error()) {
        case QSslError::CertificateExpired:
            return URLErrors::ServerCertificateHasBadDate;
        case QSslError::CertificateNotYetValid:
            return URLErrors::ServerCertificateNotYetValid;
        case QSslError::NoError:
            continue;
        default:
            return URLErrors::ServerCertificateUntrusted;
        }
    }
    return URLErrors::SecureConnectionFailed;
}

} // namespace

qint64 urlErrorCode(QNetworkReply::NetworkError error, bool timedOut, const QList<QSslError>& sslErrors)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return timedOut ? URLErrors::TimedOut : URLErrors::Cancelled;
    case QNetworkReply::TimeoutError:
        return URLErrors::TimedOut;
    case QNetworkReply::HostNotFoundError:
        return URLErrors::CannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return URLErrors::CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return URLErrors::NetworkConnectionLost;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return URLErrors::NotConnectedToInternet;
    case QNetworkReply::TooManyRedirectsError:
        return URLErrors::HTTPTooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
        return URLErrors::RedirectToNonExistentLocation;
    case QNetworkReply::ProtocolUnknownError:
        return URLErrors::UnsupportedURL;
    case QNetworkReply::SslHandshakeFailedError:
        return certificateErrorCode(sslErrors);
    case QNetworkReply::ProxyNotFoundError:
        return URLErrors::CannotFindHost;
    case QNetworkReply::ProxyTimeoutError:
        return URLErrors::TimedOut;
    case QNetworkReply::ProtocolFailure:
        return URLErrors::BadServerResponse;
    default:
        return URLErrors::Unknown;
    }
}

} // namespace foundation::detail
