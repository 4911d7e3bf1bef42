#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

// One application of the user's unit on the application platform, identified by (dwAppId,
// code). How it opens follows from its fields alone (type()): a web application opens `url` in
// the browser, a built-in module opens a screen of this program, a separate application is
// another installed program started by its URL scheme (the package name).
//
// Built on background queues, then read on the main thread; never changed by two threads at once.
struct AppInfo : ZqBaseModel {
    enum Type : qint32 {
        TypeWebPage = 1,
        TypeModule = 2,
        TypeSeparate = 3,
    };

    quint32 dwAppId = 0;
    QString code;
    QString name;
    QString menuType; // code of the menu type (section); empty for none
    QString url;      // a web address makes a web application
    QString bussUrl;  // the page application-message cells open, with the session filled in
    QString packetName; // "pkg=<scheme>&func=<function>", from "cfg"
    QString productCode; // of a separate application, from "cfg"
    QString target;      // carried and stored only
    qint64 display = 0;  // negative hides the application
    quint32 updateTime = 0; // carried and stored only
    quint64 unreadCount = 0; // filled by the service; the tile's badge

    // The icon address: built once from the platform's 64-pixel icon route unless set.
    QUrl iconUrl();
    void setIconUrl(const QUrl& url) { m_iconUrl = url; }

    // Listed unless `display` is negative, and only with a package string or an address.
    bool isAppVisable() const;
    // The "pkg" and "func" pieces of the package string; "" when there is none.
    QString getPackageName() const;
    QString getFunctionName() const;
    // Whether the desktop can open "<package name>://".
    bool appIsInstalled() const;
    // `url` begins with "http://" or "https://" (letter case as written).
    bool isWebPageApp() const;
    // A package string that names no built-in module.
    bool isSeparateApp() const;
    // The web test first, so an application with an address and a package string is a web one.
    qint32 type() const;

    // The value of the named piece of an "a=b&c=d" string: the last piece of that name before
    // the first piece that is not exactly one "name=value" pair; "" when none.
    static QString pieceOfPackageString(const QString& packageString, const QString& pieceName);

    // The list reply's keys; "cfg" (a JSON text) feeds `packetName` and `productCode` through
    // its object under "40".
    static std::vector<ZEBJSONProperty<AppInfo>> JSONKeyPathsByPropertyKey();

private:
    QUrl m_iconUrl;
};

using AppInfoPtr = std::shared_ptr<AppInfo>;
