#include "shell/core/OpenedUrlRoute.h"

OpenedUrlRoute routeOfOpenedUrl(const QUrl& url, const QString& ownScheme)
{
    // QUrl keeps schemes and hosts in lower case.
    if (ownScheme.isEmpty() || !url.isValid() || url.scheme() != ownScheme.toLower())
        return OpenedUrlRoute::None;
    const QString host = url.host();
    if (host == QLatin1String("safepay"))
        return OpenedUrlRoute::PaymentResult;
    if (host == QLatin1String("platformapi"))
        return OpenedUrlRoute::AuthorisationResult;
    return OpenedUrlRoute::None;
}
