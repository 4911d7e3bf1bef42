#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class ZqWebViewController;

// The school's home page in the page-only browser (a child screen under a black status-bar
// strip). The page may open a school album ("onAlbumOpen" {"id"}, action open) in the
// picture-set page and close itself ("onWebViewClose", action exec); every other message is
// ignored. The address carries the user's unit, id and session of the moment the screen is
// made. Main thread.
class SchoolHomeViewController : public ZqBaseViewController {
public:
    static inline const QString kAlbumOpenMessage = QStringLiteral("onAlbumOpen");
    static inline const QString kCloseMessage = QStringLiteral("onWebViewClose");

    // The screen for the menu's address.
    static SchoolHomeViewController* initWithUrl(const QString& url);

    // The menu's address with "unitid", "uid" and "sid" added to its query (percent-encoded,
    // after the address's own query); empty for an address that is not http or https.
    static QString homePageAddress(const QString& url, std::uint32_t unitId, quint64 uid, const QString& sid);
    // The album of an "onAlbumOpen" message: an object whose "id" is a non-negative integer or
    // its decimal text; an object without "id" names album 0; nothing for anything else.
    static std::optional<quint64> albumIdOf(const QVariant& parameters);

    void viewDidLoad() override;
    // A page's message, as the bridge decodes it.
    void handleJavascriptCall(const QString& name, qint64 actionType, const QVariant& parameters);
    void jumpToPicturesViewControllerWithDictionary(const QVariant& parameters);

    const QString& urlString() const { return m_urlString; }
    ZqWebViewController* schoolHomePageViewController() const { return m_schoolHomePageViewController; }

private:
    explicit SchoolHomeViewController(QString urlString) : m_urlString(std::move(urlString)) {}
    friend class ZqBaseViewController;

    void createWebView();

    QString m_urlString;
    ZqWebViewController* m_schoolHomePageViewController = nullptr; // child screen
};
