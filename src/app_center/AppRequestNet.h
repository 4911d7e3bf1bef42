#pragma once

#include "app_center/model/AppInfo.h"
#include "app_center/model/AppTypeInfo.h"

#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

// The application centre's requests on the application platform: the "main" host of the
// configured API version serves the menus, single applications, icons and counts; its "app"
// host serves release information. Every request but the update check carries the current
// user's session cookie; certificates are verified.
//
// Every request is synchronous: it blocks its thread, which must not be the main thread, until
// the reply came. Failures of the list downloads are handed out as errors: the request's own
// error unchanged, a status other than 200 as code 2 "通讯返回状态码异常", and a 200 reply that
// does not map (another JSON kind, a member of the wrong kind) as code 2 "数据解析异常", all in
// BaseHTTPRequestOperationManagerErrorDomain. The calls that answer a RequestResult carry the
// HTTP status (0 without a response), the parsed reply and, for a status other than 200, the
// text of errorMsg().
class AppRequestNet : public BaseHTTPRequestOperationManager {
public:
    static inline const QString kStatusErrorText = QStringLiteral("通讯返回状态码异常");
    static inline const QString kParseErrorText = QStringLiteral("数据解析异常");
    static constexpr qint64 kReplyErrorCode = 2;

    // The shared manager, built on first use with the "main" host as its base URL (https in
    // front of a bare host) and the configured time-out; later calls answer the same one.
    static std::shared_ptr<AppRequestNet> instance();
    // Drops the shared manager so that the next instance() builds a new one.
    static void destoryNetManager();
    // The text to show for a finished request: the parsed reply's "msg", else the request
    // error's text ("" for a cancelled request).
    static QString errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);

    explicit AppRequestNet(const QUrl& baseURL);

    // The unit's applications ("app/unitmenu", type 3g with "cfg"); nothing on failure.
    std::optional<QList<AppInfoPtr>> getAppInfoArrayWithError(ErrorOut error);
    // The unit's menu types ("app/typemenu"); nothing on failure.
    std::optional<QList<AppTypeInfoPtr>> getAppTypeInfoArrayWithError(ErrorOut error);
    // One application ("app/info"): on 200 the extension object is the AppInfoPtr of the first
    // element of "menus" as a ZEBModelPtr (url from "url_3g", else "url", else ""; bussUrl from "bussurl_3g",
    // else "bussurl"; the name from "menuname"), or nothing when "menus" is empty.
    std::shared_ptr<RequestResult> getAppInfo(std::uint32_t appId, const QString& code);

    // "https://<main>/app/menuicon?appid=<id>&size=f64|f32" (f32 for size 0), with
    // "&unit_id=<the user's unit>" for id 0 and "&code=<code>" for a code that is not empty.
    QString getAppIcon(std::uint32_t appId, const QString& code, std::int64_t size) const;
    // "https://<main>/app/typeicon?code=<code>&size=f64|f32".
    QString getAppMenuIcon(const QString& typeCode, std::int64_t size) const;

    // Unread counts by application code: asks "app/msgcounturl" for the count address, fills
    // its "{SID}" and "{UID}" with the current session and user, and reads the address's
    // reply. Nothing without an error when the platform hands out no address.
    std::optional<QVariantMap> getAppMsgCountByAppId(std::uint32_t appId, const QStringList& codes, ErrorOut error);

    // "app/isperm"; on 200 for application 11 code "1002" the reply's "perm" is stored as the
    // send-patch-message permission.
    std::shared_ptr<RequestResult> getAppPerm(std::uint32_t appId, const QString& code);
    // "app/ver" of the product (its manifest address under "url"); the code is not sent.
    std::shared_ptr<RequestResult> getDownloadUrl(std::uint32_t appId, const QString& code, const QString& product);
    // The product's release information: "https://<app>/api/release", or "app/ver" on the
    // "main" base when no "app" host is configured.
    std::shared_ptr<RequestResult> getAppUpdateInfo(std::uint32_t appId, const QString& product);

    // The newest release of the product for the update check: "https://<app host>/api/release"
    // with "cver", without the session. Its extension object is the reply when it is a JSON
    // object.
    static std::shared_ptr<RequestResult> getAppUpdateInfo(std::uint32_t appId, const QString& product,
                                                           std::int64_t curVer);

    // A GET of the path or address with the session cookie.
    std::shared_ptr<RequestResult> GETRequestWithURL(const QString& path, const QVariantMap& parameters);

    // How the platform's 200 replies are read, apart from their requests: the applications and
    // the menu types of a list (nothing, with code 2 and the parse text, for a reply that does not
    // map into records), and the record of an "app/info" reply's first menu (none when it has none).
    static std::optional<QList<AppInfoPtr>> appInfosOfReply(const QVariant& reply, ErrorOut error);
    static std::optional<QList<AppTypeInfoPtr>> appTypeInfosOfReply(const QVariant& reply, ErrorOut error);
    static AppInfoPtr appOfInfoReply(const QVariant& reply);

private:
    // The configured host texts as written (bare host names).
    static QString mainHost();
    static QString appHost();
};
