#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace devserver::detail {

// One application of the unit's platform menu. A web application has a "url" (with the
// placeholders the client fills in), a built-in module one of the form "pkg=self&func=...", a
// separate application a "cfg" naming its package and product (and a release record).
struct PlatformApp {
    quint32 appid = 0;
    QString code;
    QString name;
    QString menuType;
    QString url;
    QString url3g;
    QString bussurl;
    QString packetName; // separate applications: "pkg=<scheme>&func=<function>"
    QString bundleId;   // separate applications' own bundle, named by their install manifest
    QString productCode;
    QString version;    // separate applications' release
    int target = 0;
    int display = 0; // negative: hidden
    qint64 updateTime = 0;
    bool listed = true; // false: known to "app/info" only (the messages' applications)

    QString cfg() const;
};

struct PlatformMenuType {
    QString typeCode;
    QString typeName;
};

struct AlbumPicture {
    quint64 id = 0;
    QString title;
    QString description;
    QString userName;
    qint64 createTime = 0; // seconds since 1970
};

// The unit's application platform: its menu, menu types, the school home page's entry and
// the school albums. Seeded at start; nothing here reads a request.
//
// Not thread-safe: it lives on the backend's state queue.
class AppPlatform {
public:
    // The school home page's entry of "api/unit_menus".
    static constexpr quint32 kHomePageAppId = 18;
    static inline const QString kHomePageCode = QStringLiteral("1801");
    static constexpr quint64 kFullAlbum = 7001;  // 45 pictures
    static constexpr quint64 kEmptyAlbum = 7002; // none

    // `benchmark`: 30 applications with count URLs in place of the demo's 14.
    explicit AppPlatform(bool benchmark = false);

    const std::vector<PlatformApp>& apps() const { return m_apps; }
    const PlatformApp* find(quint32 appid, const QString& code) const;
    // A separate application by its product code.
    const PlatformApp* findProduct(quint32 appid, const QString& product) const;
    const std::vector<PlatformMenuType>& types() const { return m_types; }
    const std::map<quint64, std::vector<AlbumPicture>>& albums() const { return m_albums; }
    const AlbumPicture* picture(quint64 id) const;

    int homePageDisplay() const { return m_homePageDisplay; }
    void setHomePageDisplay(int display) { m_homePageDisplay = display; }

private:
    std::vector<PlatformApp> m_apps;
    std::vector<PlatformMenuType> m_types;
    std::map<quint64, std::vector<AlbumPicture>> m_albums;
    int m_homePageDisplay = 0;
};

} // namespace devserver::detail
