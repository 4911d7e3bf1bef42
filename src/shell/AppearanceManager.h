#pragma once

#include "uikit/UIImage.h"

#include "platform/NotificationCenter.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QUrl>

#include <mutex>

// The application's skin: images by file name ("topnav_background.png") from memory caches,
// made stretchable by a registry of cap insets, the built-in system avatars, and the global
// look of navigation bars, search bars and bar button items that those controls read.
//
// An image is decoded once and served from memory until a memory warning empties the caches
// (the inset registry stays); a name in the registry is served as a stretchable copy. Missing
// files give a null image and are looked for again next time. Thread-safe.
class AppearanceManager {
public:
    // The global look of the bars, set once at launch (UIAppearanceModify) and read by the
    // bar controls when they are made.
    struct GlobalLook {
        QString navigationBarBackgroundImage;
        QColor navigationBarTintColor;
        QColor navigationTitleColor;
        QFont navigationTitleFont;
        bool flatNavigationBarButtons = false; // clear colours, no corner radius
        QFont barButtonTitleFont;
        QColor searchBarBackgroundColor;       // a 10 x 30 point image of this colour
        QColor searchBarCursorColor;
        QString searchBarCancelButtonBackgroundImage;
        QFont badgeFont;
    };

    static AppearanceManager& instance();

    AppearanceManager(const AppearanceManager&) = delete;
    AppearanceManager& operator=(const AppearanceManager&) = delete;

    // The image of a file name among the resources or their images/ folder (the "@2x" file
    // first), cached: stretchable when the name is registered.
    static UIImage imageNamed(const QString& name);
    // The same picture decoded with no more pixels than the display draws it with
    // (UIImage::imageWithContentsOfFileAtDisplayDensity), cached apart: for pictures drawn at
    // their own size in points. Where the file has no pixels to spare it is imageNamed()'s.
    static UIImage imageNamedAtDisplayDensity(const QString& name);
    // Caches an image under a name (stretchable when the name is registered) and answers what
    // was cached; an empty name answers the image uncached, a null image nothing.
    static UIImage cacheImage(const UIImage& image, const QString& name);
    // From the caches, else loaded without caching.
    static UIImage imageWithContentOfFile(const QString& name);
    static UIImage imageWithContentOfFile(const QString& name, const UIEdgeInsets& capInsets);

    // Registers the cap insets of a name; empty names and all-zero insets are ignored. The
    // name's plain cached image goes, so the next imageNamed() answers it stretchable.
    static void registerScaleImage(const QString& name, const UIEdgeInsets& capInsets);
    static void unRegisterScaleImage(const QString& name);
    static std::optional<UIEdgeInsets> scaleImageInsets(const QString& name);

    // A stretchable copy; insets whose bottom and right are both 0 stretch one point after
    // the top and left caps only.
    static UIImage stretchableImageWithCapInsets(const UIImage& image, UIEdgeInsets capInsets);

    // Built-in avatar N ("SystemAvatar/N.png"); numbers below 1 give avatar 1.
    static UIImage imageForSysAvatar(qint64 number);
    static QUrl URLForSysAvatar(qint64 number);
    static UIImage imageForAvatarPlaceholder();

    // Empties the image caches; the inset registry stays.
    void clearMemory();
    // Lets go of the cached images nobody else holds (no view shows them): they are decoded
    // again when next asked for.
    static void releaseUnusedImages();

    static GlobalLook globalLook();
    static void setGlobalLook(const GlobalLook& look);

private:
    AppearanceManager();

    static QString sysAvatarName(qint64 number);
    // The cached image of a name, stretchable cache first; a null image when none.
    UIImage cachedImage(const QString& name) const;
    // The file of a name among the resources, the "@2x" file first; empty when none.
    static QString pathOfImage(const QString& name);
    static UIImage loadImage(const QString& name);

    mutable std::mutex m_mutex;
    QHash<QString, UIEdgeInsets> m_scaleImages;    // guarded by m_mutex
    QHash<QString, UIImage> m_plainImages;         // guarded by m_mutex
    QHash<QString, UIImage> m_stretchableImages;   // guarded by m_mutex
    QHash<QString, UIImage> m_displayDensityImages; // guarded by m_mutex
    GlobalLook m_globalLook;                       // guarded by m_mutex

    platform::ObserverToken m_memoryWarning;
};
