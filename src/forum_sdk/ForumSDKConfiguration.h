#pragma once

#include "forum_sdk/ForumSdkOutEventCallback.h"

#include "foundation/network/HTTPRequest.h"

#include <QString>

#include <memory>
#include <mutex>

// Who the user is, which server, the identity values every request carries and the client's
// callback. Written after login, on a renewed session and at a stop; read by every request as
// it is built, on whatever thread issues it, so every access takes the lock.
class ForumSDKConfiguration {
public:
    // The identity header fields of one request, as they are now.
    static inline const QString kHeaderSID = QStringLiteral("SID");
    static inline const QString kHeaderTagId = QStringLiteral("TAGID");
    static inline const QString kHeaderUid = QStringLiteral("CUID");
    static inline const QString kHeaderClientType = QStringLiteral("CLIENTTYPE");
    static inline const QString kHeaderCloudId = QStringLiteral("CLOUDID");
    static inline const QString kHeaderAppId = QStringLiteral("APPID");
    static inline const QString kHeaderApiKey = QStringLiteral("APIKEY");
    static inline const QString kClientType = QStringLiteral("iphone");

    QString uid() const;
    void setUid(const QString& uid);
    QString sessionId() const;
    void setSessionId(const QString& sessionId);
    QString baseUrl() const;
    void setBaseUrl(const QString& baseUrl);
    // Kept as configured; requests use their own fixed time-out.
    qint64 timeout() const;
    void setTimeout(qint64 timeout);
    std::shared_ptr<ForumSdkOutEventCallback> clientService() const;
    void setClientService(std::shared_ptr<ForumSdkOutEventCallback> clientService);
    QString tagId() const;
    void setTagId(const QString& tagId);
    QString cloudId() const;
    void setCloudId(const QString& cloudId);
    QString appId() const;
    void setAppId(const QString& appId);
    QString apiKey() const;
    void setApiKey(const QString& apiKey);

    // Copies every value of the other configuration, read under its lock, in one step.
    void assign(const ForumSDKConfiguration& other);
    // Makes every value absent except the time-out.
    void cleanConfigration();
    // The seven identity header fields from one consistent reading; absent values are sent
    // empty. The request's present fields are not used.
    HTTPHeaderFields curConfigrationSessionCookieProperties(const HTTPHeaderFields& fields = {}) const;

private:
    struct Values {
        QString uid;
        QString sessionId;
        QString baseUrl;
        qint64 timeout = 0;
        std::shared_ptr<ForumSdkOutEventCallback> clientService;
        QString tagId;
        QString cloudId;
        QString appId;
        QString apiKey;
    };
    Values values() const;

    mutable std::mutex m_mutex;
    Values m_values; // guarded by m_mutex
};
