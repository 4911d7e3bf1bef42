#pragma once

#include "devserver/core/detail/ServiceRouter.h"

#include <QJsonObject>
#include <QUrl>

#include <functional>

#include <optional>

namespace devserver::detail {

// The application platform's release service, asked before any login:
// GET "/api/release?appid=&product=&cver=&type=json" answers the newest release, by default
// the version this server was built with ({"ver", "vername", "isforce", "notes"}, so the
// client is up to date); "type=plist" answers the installation manifest of that release.
// Missing or malformed parameters answer 400 {"msg"}. A test control replaces the JSON reply.
// It also plays the App Store's lookup: GET "/lookup?id=" answers {"resultCount", "results"}
// with that release for the product's App Store id (ClientConfig::kAppStoreId), and no
// result for any other id.
class ReleaseService {
public:
    // `versionText` is "a.b.c", the running client's version.
    explicit ReleaseService(QString versionText);

    void addRoutes(ServiceRouter& router);
    // Where the manifest's package link points.
    void setBaseUrl(const QUrl& baseUrl) { m_baseUrl = baseUrl; }

    // A separate application of the platform: its release record and what its own install
    // manifest names.
    struct SeparateRelease {
        QJsonObject record;
        QString bundleId;
        QString version;
        QString title;
    };
    // The platform's separate applications, by id and product code: asked for one of them, the
    // JSON form answers its record and the plist form its own manifest (no "cver" needed).
    using SeparateReleases = std::function<std::optional<SeparateRelease>(quint64 appid, const QString& product)>;
    void setSeparateReleases(SeparateReleases lookup) { m_separate = std::move(lookup); }

    // What the JSON form answers from now on; nothing brings back the default.
    void setReply(std::optional<loopback_http::HttpResponse> reply) { m_reply = std::move(reply); }

    // The client's version number of a dotted version: a * 10000 + b * 100 + c, then times
    // 100 while below 1,000,000 (never for 0).
    static qint64 versionNumber(const QString& versionText);

private:
    loopback_http::HttpResponse release(const loopback_http::HttpRequest& request) const;
    // The install manifest of a package: its bundle id, version and title.
    loopback_http::HttpResponse manifest(const QString& package, const QString& bundleId, const QString& version,
                                         const QString& title) const;
    loopback_http::HttpResponse appStoreLookup(const loopback_http::HttpRequest& request) const;

    QString m_versionText;
    QUrl m_baseUrl;
    std::optional<loopback_http::HttpResponse> m_reply;
    SeparateReleases m_separate;
};

} // namespace devserver::detail
