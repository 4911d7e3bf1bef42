#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// One entry of the unit's menu ("unit_menus"): the school home page and whether the user may
// open it ("display" 0).
struct SchoolHomePageInfo {
    qint64 appID = 0;
    QString menuCode;
    qint64 display = 0;
    QString permissionName;
    QString menuType;
    QString urlString;
    qint64 seq = 0;

    // Members of the wrong kind read as absent; numbers may come as decimal text.
    static std::shared_ptr<SchoolHomePageInfo> fromJson(const QVariantMap& json);
};

// The menu reply: its time stamp and its entries in the server's order.
struct SchoolHomePageInfoList {
    quint64 time = 0;
    QList<std::shared_ptr<SchoolHomePageInfo>> infoList;

    // None for a reply that is not an object, or whose "data" is present but not a list of
    // objects; extra keys are ignored.
    static std::optional<SchoolHomePageInfoList> fromJson(const QVariant& reply);
};
