// Fuzzes what web pages and links hand the client: a page's script message (as Base64 text and as
// the JSON inside it) with the news article's two script calls behind it, links typed by peers
// and application messages, the hosts a configuration trusts with the bridge's payment calls,
// the addresses that get the session filled in, and the URLs handed to the program. Whatever
// comes in, only web addresses come out, the session id reaches no host but the session hosts,
// and only the program's own scheme reaches the payment kit.
#include "FuzzSetUp.h"

#include "app_center/core/AppMsgLinks.h"
#include "news/controller/NewsScriptCalls.h"
#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "shell/browser/ZqBrowsableLink.h"
#include "shell/browser/ZqWebBridgePolicy.h"
#include "shell/browser/ZqWebViewContentDecorator.h"
#include "shell/core/OpenedUrlRoute.h"
#include "user/core/CurUserInfo.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kSessionId = QStringLiteral("SeSsIoN7");
const QUrl kSessionHost(QStringLiteral("https://campus.tovane.edu.cn"));

bool setUp()
{
    fuzz_set_up::silenceLogging();
    CurUserInfo::instance().setStrSid(kSessionId);
    CurUserInfo::instance().setQwUid(1001);
    PublicSrvUrlPlaceholders::instance()->setSessionHosts(QList<QUrl>{kSessionHost});
    return true;
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// An address a link opens is a web address or nothing.
void checkOpened(const QUrl& url)
{
    if (!url.isEmpty() && !isWebAddress(url))
        std::abort();
}

void checkNewsCalls(const QVariant& parameters)
{
    const QVariantMap map = parameters.toMap();
    if (const auto images = NewsScriptCalls::imagesOpen(map)) {
        if (images->pictures.isEmpty() || images->photoIndex < 0 || images->photoIndex >= images->pictures.size())
            std::abort();
        for (const NewsScriptCalls::Picture& picture : images->pictures)
            checkOpened(QUrl(picture.url));
    }
    if (const auto article = NewsScriptCalls::articleOpen(map)) {
        if (article->aid.isEmpty() || !std::all_of(article->aid.begin(), article->aid.end(), [](QChar c) { return c.isDigit(); }))
            std::abort();
    }
}

void checkPageMessage(const QByteArray& input)
{
    (void)ZqWebViewContentDecorator::decodePageMessage(QString::fromLatin1(input));
    const auto message = ZqWebViewContentDecorator::decodePageMessage(QString::fromLatin1(input.toBase64()));
    if (message)
        checkNewsCalls(message->parameters);
}

void checkLinks(const QString& text)
{
    if (const std::optional<QUrl> url = zq_browsable_link::browsableURL(text)) {
        if (!isWebAddress(*url))
            std::abort();
        // Escaped once: the address taken again as a link is the same address.
        const std::optional<QUrl> again = zq_browsable_link::browsableURL(url->toString(QUrl::FullyEncoded));
        if (!again || *again != *url)
            std::abort();
    }
    checkOpened(AppMsgLinks::linkUrl(text));
    checkOpened(AppMsgLinks::webUrl(text));
    checkOpened(AppMsgLinks::businessUrl(text, text));
}

void checkBridgePolicy(const QByteArray& input, const QString& text)
{
    const QVariantMap serverNode = QJsonDocument::fromJson(input).toVariant().toMap();
    const ZqWebBridgePolicy policy = ZqWebBridgePolicy::fromConfiguration(serverNode, serverNode);
    for (const QString& host : policy.trustedHosts()) {
        if (host.isEmpty() || host != host.toLower())
            std::abort();
    }
    if (policy.isTrustedPage(QUrl(text)) && QUrl(text).host().isEmpty())
        std::abort();
}

void checkSessionFilling(const QString& text)
{
    const auto placeholders = PublicSrvUrlPlaceholders::instance();
    const QString filled = placeholders->replaceSidAndUidContainsInURL(text);
    if (filled.isNull() != text.isNull())
        std::abort();
    if (filled.count(kSessionId) > text.count(kSessionId) && !placeholders->isSessionHost(QUrl(text)))
        std::abort();
}

// A URL handed to the program reaches the payment kit only in the program's own scheme, with
// the host naming the answer; under any other scheme, or without a scheme of its own, nothing.
void checkOpenedUrlRoute(const QString& text)
{
    const QString ownScheme = QStringLiteral("tovane");
    for (const QUrl& url : {QUrl(text), QUrl(text, QUrl::StrictMode)}) {
        const OpenedUrlRoute route = routeOfOpenedUrl(url, ownScheme);
        if (routeOfOpenedUrl(url, QString()) != OpenedUrlRoute::None)
            std::abort();
        if (route == OpenedUrlRoute::None)
            continue;
        const QString expectedHost = route == OpenedUrlRoute::PaymentResult ? QStringLiteral("safepay") : QStringLiteral("platformapi");
        if (url.scheme() != ownScheme || url.host() != expectedHost)
            std::abort();
        QUrl elsewhere(url);
        elsewhere.setScheme(QStringLiteral("https"));
        if (routeOfOpenedUrl(elsewhere, ownScheme) != OpenedUrlRoute::None)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    Q_UNUSED(ready);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(input);
    checkPageMessage(input);
    checkLinks(text);
    checkBridgePolicy(input, text);
    checkSessionFilling(text);
    checkOpenedUrlRoute(text);
    return 0;
}
