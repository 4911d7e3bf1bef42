#pragma once

#include "foundation/foundation_framework/HttpResult.h"

#include <QList>
#include <QNetworkCookie>
#include <QString>

#include <memory>
#include <mutex>
#include <utility>

// The older request layer: a synchronous request on the calling thread (never the main
// thread) with a set of service hosts, a default time-out, a cookie list and extra header
// fields. Every request answers an HttpResult: the reply's status and text (JSON nulls right
// after a colon read as empty texts), or a local code with a small JSON error text
// {"msg":"..."}: 6 wrong URL, 998 unreachable, 999 time-out, 401 authentication or request
// failure, 997 any other failure. Thread-safe; the lists are read and written whole.
class ZqHttpRequest {
public:
    enum class Method : qint64 { Get = 0, Post = 1, Put = 2, Delete = 3 };
    // The Content-Type of a POST; Default stands for requestHeader().
    enum class ContentKind : qint64 { Default = -1, Json = 0, FormUrlEncoded = 1, Multipart = 2, Xml = 3 };

    using HeaderPair = std::pair<QString, QString>;

    // The default time-out is the configured request time-out.
    ZqHttpRequest();
    virtual ~ZqHttpRequest() = default;

    std::shared_ptr<HttpResult> requestWithUrl(const QString& url, ContentKind header, Method method,
                                               const QString& paras);
    // The given time-out replaces timeOutSeconds() for this and later requests.
    std::shared_ptr<HttpResult> requestWithUrl(const QString& url, ContentKind header, Method method,
                                               const QString& paras, double timeOut);
    std::shared_ptr<HttpResult> requestWithUrl(const QString& url, Method method, const QString& paras);
    // A POST.
    std::shared_ptr<HttpResult> requestWithUrl(const QString& url, ContentKind header, const QString& paras);
    // For logging out: a 5-second time-out.
    std::shared_ptr<HttpResult> requestLoginOutWithUrl(const QString& url, Method method, const QString& paras);

    QList<QNetworkCookie> requestCookies() const;
    // Appends unless a cookie with the same name, value, domain and path is in the list.
    void addRequestCookie(const QNetworkCookie& cookie);
    // Removes every cookie with the same name, value, domain and path.
    void removeRequestCookie(const QNetworkCookie& cookie);
    void cleanRequestCookie();
    // Empties the list; a subclass puts its default cookies in.
    virtual void setDefaultCookie();

    QList<HeaderPair> headers() const;
    // Replaces the value of the pair of that name, or appends a pair.
    void addRequestHeader(const QString& name, const QString& value);

    QString requestHost() const;
    void setRequestHost(const QString& host);
    QString requestApiHost() const;
    void setRequestApiHost(const QString& host);
    QString requestApiCompatibleHost() const;
    void setRequestApiCompatibleHost(const QString& host);
    double timeOutSeconds() const;
    void setTimeOutSeconds(double seconds);
    ContentKind requestHeader() const;
    void setRequestHeader(ContentKind kind);

    // The local failure codes.
    static constexpr std::int64_t kWrongUrl = 6;
    static constexpr std::int64_t kUnreachable = 998;
    static constexpr std::int64_t kTimedOut = 999;
    static constexpr std::int64_t kSessionFailed = 401;
    static constexpr std::int64_t kBadNetwork = 997;

    // The reply text with every JSON null written right after a colon turned into "" (the
    // contents of strings are left alone).
    static QString replacingNullValues(const QString& text);
    // {"msg":"text"} with the text escaped as JSON.
    static QString failureText(const QString& message);

private:
    mutable std::mutex m_mutex;
    QString m_requestHost;                 // guarded by m_mutex
    double m_timeOutSeconds = 0;           // guarded by m_mutex
    QString m_requestApiHost;              // guarded by m_mutex
    QString m_requestApiCompatibleHost;    // guarded by m_mutex
    ContentKind m_requestHeader = ContentKind::Json; // guarded by m_mutex
    QList<QNetworkCookie> m_cookie;        // guarded by m_mutex
    QList<HeaderPair> m_headers;           // guarded by m_mutex
};
