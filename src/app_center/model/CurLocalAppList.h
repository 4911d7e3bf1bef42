#pragma once

#include "app_center/model/AppInfo.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <mutex>

// The applications this program defines itself and lists beside the platform's: the
// second-hand market and the photo wall, both built-in modules ("pkg=self&func=..."). They are
// never downloaded nor stored, so a refresh of the platform's list neither removes nor repeats
// them; the list builder appends them to every list it builds. One per process; thread-safe.
class CurLocalAppList {
public:
    static CurLocalAppList& instance();

    // The records themselves (shared, not copies), in list order.
    QList<AppInfoPtr> getAllLocalAppInfos() const;
    void setArrApp(const QList<AppInfoPtr>& apps);
    // Whether a local record has this identity.
    bool containsApp(quint32 appId, const QString& code) const;

    // The file URL of the bundled application picture "<name>.png"; empty when there is none.
    static QUrl getLocalIconUrlByIconName(const QString& name);

    // The second-hand market (id 1, "market") and the photo wall (id 2, "photoknows").
    static AppInfoPtr marketConfigInfo();
    static AppInfoPtr photoKnowsConfigInfo();

    static inline const QString kMarketPackage = QStringLiteral("pkg=self&func=secondarymarket");
    static inline const QString kPhotoKnowsPackage = QStringLiteral("pkg=self&func=photoknows");

private:
    CurLocalAppList();
    void initData();

    mutable std::mutex m_mutex;
    QList<AppInfoPtr> m_arrApp; // guarded by m_mutex
};
