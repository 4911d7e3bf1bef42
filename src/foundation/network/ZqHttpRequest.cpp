#include "foundation/network/ZqHttpRequest.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "foundation/network/URLErrors.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SoftAssert.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace {

constexpr double kLoginOutTimeOut = 5;

bool sameCookie(const QNetworkCookie& a, const QNetworkCookie& b)
{
    return a == b
        || (a.name() == b.name() && a.value() == b.value() && a.domain() == b.domain() && a.path() == b.path());
}

QString methodName(ZqHttpRequest::Method method)
{
    switch (method) {
    case ZqHttpRequest::Method::Get:
        return QStringLiteral("GET");
    case ZqHttpRequest::Method::Post:
        return QStringLiteral("POST");
    case ZqHttpRequest::Method::Put:
        return QStringLiteral("PUT");
    case ZqHttpRequest::Method::Delete:
        return QStringLiteral("DELETE");
    }
    return QStringLiteral("GET"); // the library's default for any other value
}

QString contentType(ZqHttpRequest::ContentKind kind)
{
    switch (kind) {
    case ZqHttpRequest::ContentKind::Json:
        return QStringLiteral("application/json;utf-8");
    case ZqHttpRequest::ContentKind::FormUrlEncoded:
        return QStringLiteral("application/x-www-form-urlencoded;utf-8");
    case ZqHttpRequest::ContentKind::Multipart:
        return QStringLiteral("multipart/form-data;utf-8");
    case ZqHttpRequest::ContentKind::Xml:
        return QStringLiteral("text/xml;utf-8");
    default:
        return QString();
    }
}

// The reply text in the charset the reply names, UTF-8 when it names none.
QString decodedText(const QByteArray& data, const HTTPResponse& response)
{
    const QString type = response.valueForHTTPHeaderField(QStringLiteral("Content-Type"));
    const qsizetype charset = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (charset >= 0) {
        const QString name = type.mid(charset + 8).section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"')).trimmed();
        QStringDecoder decoder(name.toLatin1().constData());
        if (decoder.isValid())
            return decoder(data);
    }
    return QString::fromUtf8(data);
}

std::int64_t failureCode(const platform::Error& error)
{
    if (error.domain != URLErrors::kDomain)
        return ZqHttpRequest::kBadNetwork;
    switch (error.code) {
    case URLErrors::TimedOut:
        return ZqHttpRequest::kTimedOut;
    case URLErrors::BadURL:
    case URLErrors::UnsupportedURL:
        return ZqHttpRequest::kSessionFailed;
    default:
        return ZqHttpRequest::kBadNetwork;
    }
}

QString failureKey(std::int64_t code)
{
    switch (code) {
    case ZqHttpRequest::kWrongUrl:
        return platform::textKey(QStringLiteral("http_request_err_wrongurl"));
    case ZqHttpRequest::kUnreachable:
        return platform::textKey(QStringLiteral("http_request_err_unreachable"));
    case ZqHttpRequest::kTimedOut:
        return platform::textKey(QStringLiteral("http_request_err_timeout"));
    case ZqHttpRequest::kSessionFailed:
        return platform::textKey(QStringLiteral("http_request_err_sessfail"));
    default:
        return platform::textKey(QStringLiteral("http_request_err_badnetwork"));
    }
}

void setFailure(HttpResult& result, std::int64_t code)
{
    result.setDwRetCode(code);
    result.setStrRetContent(ZqHttpRequest::failureText(platform::localizedString(failureKey(code))));
}

} // namespace

ZqHttpRequest::ZqHttpRequest()
    : m_timeOutSeconds(double(zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes())))
{
}

QString ZqHttpRequest::failureText(const QString& message)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("msg"), message}}).toJson(QJsonDocument::Compact));
}

QString ZqHttpRequest::replacingNullValues(const QString& text)
{
    static const QLatin1String kNull("null");
    QString out;
    out.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == QLatin1Char('\\'))
                escaped = true;
            else if (c == QLatin1Char('"'))
                inString = false;
            out += c;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char(':') && QStringView(text).mid(i + 1, 4) == kNull
                   && (i + 5 >= n || !text[i + 5].isLetterOrNumber())) {
            out += QLatin1String(":\"\"");
            i += 4;
            continue;
        }
        out += c;
    }
    return out;
}

std::shared_ptr<HttpResult> ZqHttpRequest::requestWithUrl(const QString& url, ContentKind header, Method method,
                                                          const QString& paras)
{
    auto result = std::make_shared<HttpResult>();
    if (url.isEmpty() || !(url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))) {
        setFailure(*result, kWrongUrl);
        LOG_ERROR(u"NetWork error:%@ at url:%@", result->strRetContent(), url);
        return result;
    }
    result->setTargetURL(url);

    if (!platform::Services::reachability()->isReachable()) {
        setFailure(*result, kUnreachable);
    } else {
        TV_ASSERT(!platform::DispatchQueue::main()->isCurrent());
        HTTPRequest request;
        request.method = methodName(method);
        request.url = QUrl(url);
        request.timeoutInterval = timeOutSeconds();
        const QList<QNetworkCookie> cookies = requestCookies();
        if (!cookies.isEmpty()) {
            QStringList pairs;
            for (const QNetworkCookie& cookie : cookies)
                pairs.append(QString::fromUtf8(cookie.toRawForm(QNetworkCookie::NameAndValueOnly)));
            request.setValueForHTTPHeaderField(pairs.join(QStringLiteral("; ")), QStringLiteral("Cookie"));
        }
        if (method == Method::Post) {
            const QString type = contentType(header == ContentKind::Default ? requestHeader() : header);
            if (!type.isNull())
                request.setValueForHTTPHeaderField(type, QStringLiteral("Content-Type"));
        }
        for (const auto& [name, value] : headers())
            request.setValueForHTTPHeaderField(value, name);
        if (!paras.isNull())
            request.body = paras.toUtf8();

        // Every status is an answer here, and the body stays text.
        auto serializer = std::make_shared<HTTPResponseSerializer>();
        serializer->setAcceptableStatusCodes(std::nullopt);
        auto operation = HTTPRequestOperation::create(std::move(request));
        operation->setResponseSerializer(std::move(serializer));
        operation->start();
        operation->waitUntilFinished();

        const std::optional<HTTPResponse> response = operation->response();
        if (const auto error = operation->error(); error || !response) {
            const platform::Error failure = error.value_or(URLErrors::make(URLErrors::Unknown));
            result->setRequestError(failure);
            setFailure(*result, failureCode(failure));
            LOG_ERROR(u"NetWork error:%@", failure.localizedDescription());
        } else {
            result->setDwRetCode(response->statusCode);
            result->setStrRetContent(replacingNullValues(decodedText(operation->responseData(), *response)));
            result->setResponseCookies(response->valueForHTTPHeaderField(QStringLiteral("Set-Cookie")));
        }
    }

    if (result->dwRetCode() != 200) {
        QString message = platform::format(u"\n Request-Url:%@\n StatusCode:%td", url, result->dwRetCode());
        if (method == Method::Post)
            message += platform::format(u"\nData:%@", paras);
        message += platform::format(u"\nResult:%@", result->strRetContent());
        LOG_ERROR(u"NetWork error:%@", message);
    }
    return result;
}

std::shared_ptr<HttpResult> ZqHttpRequest::requestWithUrl(const QString& url, ContentKind header, Method method,
                                                          const QString& paras, double timeOut)
{
    setTimeOutSeconds(timeOut);
    return requestWithUrl(url, header, method, paras);
}

std::shared_ptr<HttpResult> ZqHttpRequest::requestWithUrl(const QString& url, Method method, const QString& paras)
{
    return requestWithUrl(url, ContentKind::Default, method, paras);
}

std::shared_ptr<HttpResult> ZqHttpRequest::requestWithUrl(const QString& url, ContentKind header, const QString& paras)
{
    return requestWithUrl(url, header, Method::Post, paras);
}

std::shared_ptr<HttpResult> ZqHttpRequest::requestLoginOutWithUrl(const QString& url, Method method, const QString& paras)
{
    return requestWithUrl(url, ContentKind::Default, method, paras, kLoginOutTimeOut);
}

QList<QNetworkCookie> ZqHttpRequest::requestCookies() const
{
    std::lock_guard lock(m_mutex);
    return m_cookie;
}

void ZqHttpRequest::addRequestCookie(const QNetworkCookie& cookie)
{
    std::lock_guard lock(m_mutex);
    if (std::none_of(m_cookie.cbegin(), m_cookie.cend(), [&](const QNetworkCookie& c) { return sameCookie(c, cookie); }))
        m_cookie.append(cookie);
}

void ZqHttpRequest::removeRequestCookie(const QNetworkCookie& cookie)
{
    std::lock_guard lock(m_mutex);
    m_cookie.removeIf([&](const QNetworkCookie& c) { return sameCookie(c, cookie); });
}

void ZqHttpRequest::cleanRequestCookie()
{
    std::lock_guard lock(m_mutex);
    m_cookie.clear();
}

void ZqHttpRequest::setDefaultCookie()
{
    cleanRequestCookie();
}

QList<ZqHttpRequest::HeaderPair> ZqHttpRequest::headers() const
{
    std::lock_guard lock(m_mutex);
    return m_headers;
}

void ZqHttpRequest::addRequestHeader(const QString& name, const QString& value)
{
    std::lock_guard lock(m_mutex);
    for (HeaderPair& pair : m_headers) {
        if (pair.first == name) {
            pair.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

QString ZqHttpRequest::requestHost() const
{
    std::lock_guard lock(m_mutex);
    return m_requestHost;
}

void ZqHttpRequest::setRequestHost(const QString& host)
{
    std::lock_guard lock(m_mutex);
    m_requestHost = host;
}

QString ZqHttpRequest::requestApiHost() const
{
    std::lock_guard lock(m_mutex);
    return m_requestApiHost;
}

void ZqHttpRequest::setRequestApiHost(const QString& host)
{
    std::lock_guard lock(m_mutex);
    m_requestApiHost = host;
}

QString ZqHttpRequest::requestApiCompatibleHost() const
{
    std::lock_guard lock(m_mutex);
    return m_requestApiCompatibleHost;
}

void ZqHttpRequest::setRequestApiCompatibleHost(const QString& host)
{
    std::lock_guard lock(m_mutex);
    m_requestApiCompatibleHost = host;
}

double ZqHttpRequest::timeOutSeconds() const
{
    std::lock_guard lock(m_mutex);
    return m_timeOutSeconds;
}

void ZqHttpRequest::setTimeOutSeconds(double seconds)
{
    std::lock_guard lock(m_mutex);
    m_timeOutSeconds = seconds;
}

ZqHttpRequest::ContentKind ZqHttpRequest::requestHeader() const
{
    std::lock_guard lock(m_mutex);
    return m_requestHeader;
}

void ZqHttpRequest::setRequestHeader(ContentKind kind)
{
    std::lock_guard lock(m_mutex);
    m_requestHeader = kind;
}
