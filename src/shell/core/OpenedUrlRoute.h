#pragma once

#include <QString>
#include <QUrl>

// Where a URL handed to the program goes. Only the program's own URL scheme is taken: the
// mobile-payment kit answers a payment ("safepay") or an authorisation ("platformapi") by
// opening that scheme with the host naming the answer. Any other URL, whatever its host, goes
// nowhere; the program never opens it.
enum class OpenedUrlRoute {
    None,
    PaymentResult,
    AuthorisationResult,
};

// `ownScheme`: the program's URL scheme; empty when it has none, and then nothing is taken.
OpenedUrlRoute routeOfOpenedUrl(const QUrl& url, const QString& ownScheme);
