#include "login/kiv/detail/NoAnswerText.h"

#include "foundation/network/URLErrors.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

namespace login_detail {

namespace {

const QString kCertificateRefusedKey = QStringLiteral("HTTPRequestOperationError_ServerCertificateRefused");

// Transport failures whose own text names the cause for the person logging in.
bool hasCauseText(qint64 code)
{
    switch (code) {
    case URLErrors::NotConnectedToInternet:
    case URLErrors::TimedOut:
    case URLErrors::CannotFindHost:
    case URLErrors::DNSLookupFailed:
    case URLErrors::CannotConnectToHost:
    case URLErrors::NetworkConnectionLost:
        return true;
    default:
        return false;
    }
}

bool isCertificateRefusal(qint64 code)
{
    switch (code) {
    case URLErrors::SecureConnectionFailed:
    case URLErrors::ServerCertificateHasBadDate:
    case URLErrors::ServerCertificateUntrusted:
    case URLErrors::ServerCertificateNotYetValid:
        return true;
    default:
        return false;
    }
}

} // namespace

QString noAnswerText(const HTTPRequestOperation::Ptr& operation, const platform::Error& error)
{
    // The URL's path names the request; its query and the body stay out of the log.
    const QUrl url = operation ? operation->request().url : QUrl();
    LOG_WARN(u"login request %@%@ got no answer: %@ %ld %@ (%@)", url.host(), url.path(), error.domain, error.code,
             error.localizedDescription(), error.userInfo.value(platform::Error::kLocalizedFailureReasonKey).toString());
    if (isCertificateRefusal(error.code))
        return platform::localizedString(kCertificateRefusedKey);
    return HTTPRequestOperation::localizedStringForCode(hasCauseText(error.code) ? error.code
                                                                                  : qint64(URLErrors::CannotConnectToHost));
}

} // namespace login_detail
