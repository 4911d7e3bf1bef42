#include "foundation/category/DeviceExt.h"

#include "platform/Services.h"

#include "uikit/UIScreen.h"

#include <QUrl>

#include <cmath>
#include <limits>

namespace {

// The shortest URL worth handing over: longer than the scheme and "://" alone.
constexpr qsizetype kShortestHandedURL = 7;

// `prefix` is the scheme followed by "://".
bool openWithScheme(const QString& text, const QString& prefix)
{
    if (text.isNull())
        return false;
    // Characters that may stand in a URL stay as they are; the rest is escaped as UTF-8.
    const QString url = text.startsWith(prefix)
                            ? text
                            : prefix + QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'();:@&=+$,/?#[]~"));
    if (url.size() < kShortestHandedURL)
        return false;
    // The system gets the opaque form of the same URL ("tel:110"): read with "//", the number
    // would be taken for a host name, and 110 for the address 0.0.0.110.
    const qsizetype schemeEnd = prefix.size() - 3;
    const QString opaque = url.left(schemeEnd + 1) + url.mid(prefix.size());
    return platform::Services::urlOpener()->openURL(QUrl::fromEncoded(opaque.toUtf8(), QUrl::TolerantMode));
}

} // namespace

bool canAccessCamera()
{
    return true;
}

bool zq_isDeviceMoreThanIphone4S()
{
    static const bool moreThan4S = isDeviceMoreThanIphone4S(UIScreen::mainScreen()->bounds().height());
    return moreThan4S;
}

bool isDeviceMoreThanIphone4S(double screenHeight)
{
    constexpr double kFourInchHeight = 568;
    return std::fabs(screenHeight - kFourInchHeight) >= std::numeric_limits<double>::epsilon();
}

bool isNetWorkAble()
{
    return platform::Services::reachability()->isReachable();
}

bool isNetWorkViaWifi()
{
    return platform::Services::reachability()->isReachableViaWiFi();
}

bool isNetWorkViaWWAN()
{
    return platform::Services::reachability()->isReachableViaWWAN();
}

std::int64_t currentNetworkStatus()
{
    return static_cast<std::int64_t>(platform::Services::reachability()->currentReachabilityStatus());
}

bool dialPhone(const QString& number)
{
    return openWithScheme(number, QStringLiteral("tel://"));
}

bool sendSMS(const QString& number)
{
    return openWithScheme(number, QStringLiteral("sms://"));
}

bool sendEMail(const QString& address)
{
    return openWithScheme(address, QStringLiteral("mailto://"));
}
