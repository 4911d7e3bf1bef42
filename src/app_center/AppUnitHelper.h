#pragma once

#include "app_center/model/AppInfo.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <cstdint>
#include <functional>

class AppUnit;
class UIViewController;

// Opening applications: the tiles of the three kinds, the record look-up (store, else platform), the
// download of a separate application (store page or install manifest), the session hand-over
// to a separate application and the session filled into a web application's address.
class AppUnitHelper {
public:
    // The host and path that the separate applications accept in the hand-over URL.
    static inline const QString kHandOverHostAndPath = QStringLiteral("tovane.campus/data");
    // The setting (Settings.plist beside the configuration) that takes the install-manifest
    // route instead of the store page; false when absent.
    static inline const QString kJailBreakSetting = QStringLiteral("JailBreakDevice");

    // The record's tile, showing its name, icon and unread count, opened from `parentVC`.
    // Main thread; the caller owns the tile.
    static AppUnit* createAppUnit(const AppInfoPtr& app, UIViewController* parentVC);
    // The tile of the record's kind with its unread count; a separate application's tile knows
    // whether it is installed and which scheme and function it opens.
    static AppUnit* createConcreteApp(const AppInfoPtr& app);

    // The stored record, else the platform's (then stored); nothing when neither has it.
    // Blocks on the store and the network: not on the main thread.
    static AppInfoPtr getAppInfoByID(std::uint32_t appId, const QString& code);

    // Starts the download in the background (counted) and answers at once: the store page
    // (downFromAppStore), or, where the setting asks for it, the install manifest handed to
    // the URL opener on the main queue, after which `begin` runs there.
    static void downloadSeparateApp(const AppInfoPtr& app, std::function<void()> begin);
    // The store route for the record under "appinfo": asks the release information and opens
    // its "url_itunes" when it is an http or https address. True when the route was taken.
    // Blocks on the network: not on the main thread.
    static bool downFromAppStore(const QVariantMap& dictionary);

    // The web address with the session filled in: "{SID}" and "{sid}" the escaped session id,
    // "#wem_account#" the escaped account name (when one is known), "&amp;" a plain "&",
    // "{UID}" the user id.
    static QString fillWebAppUrl(const QString& url);
    // "<package>://<host and path>?<Base64 of the hand-over JSON>"; with `full` false the
    // hand-over is an empty object (no session passes). An invalid URL when none can be made.
    static QUrl handOverUrl(const QString& packageName, const QString& functionName, bool full);
    // The hand-over object: "comm_src", "funcname", "sid", "username", "uid", "kiv_unitid",
    // "kiv_uid"; absent values left out.
    static QVariantMap handOverObject(const QString& functionName);
};
