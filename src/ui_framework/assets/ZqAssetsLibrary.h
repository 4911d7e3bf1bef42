#pragma once

#include "ui_framework/assets/CameraService.h"

#include "uikit/UIImage.h"

#include "platform/Error.h"
#include "platform/Installable.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <memory>

// Which assets a library lists: 0 all, 1 photos only, 2 videos only.
using ZqAssetsFilterType = quint64;

// One photo or video of the folder photo library; its URL is the file's URL (the file linked
// to, when an album holds a link). Two assets are
// equal when their URLs are (each listing hands out new objects).
struct ZqAsset {
    QUrl url;
    QDateTime time;
    bool isVideo = false;
    bool selected = false; // chosen in a picker grid
    // Built once by adaptiveThumbNail() and kept by the picker that shows the asset.
    UIImage adaptiveThumbnail;

    // The middle square of the photo, upright, kThumbnailPixels a side at scale 2; decoded
    // scaled down, never at full size. A null image when the file cannot be read.
    static constexpr int kThumbnailPixels = 150;
    UIImage adaptiveThumbNail() const;

    friend bool operator==(const ZqAsset& a, const ZqAsset& b) { return a.url == b.url; }
};

// One album: a subfolder of the library. The folder "Camera Roll" is kind 16, named "相机胶卷";
// "Photo Stream" kind 32, "我的照片流"; any other kind 2, named as its folder.
struct ZqAssetsGroup {
    static constexpr qint64 kSavedPhotos = 16;
    static constexpr qint64 kPhotoStream = 32;
    static constexpr qint64 kAlbum = 2;

    QString name;
    QString folder;
    qint64 type = kAlbum;
    ZqAssetsFilterType filterType = 0;

    // The album's assets under its filter, oldest first (the platform's forward order).
    QList<ZqAsset> assets() const;
};

// The photo library of the device: a folder whose subfolders are albums. Access may be refused
// (a setting), which answers the platform's error −3311. While a wrapper exists the folder is
// watched: an album or a photo added, removed or changed posts kChangedNotification (on the
// default notification centre, main thread) so that screens may list again. Main thread only.
class ZqAssetsLibrary {
public:
    static inline const QString kChangedNotification = QStringLiteral("ALAssetsLibraryChangedNotification");
    static inline const QString kErrorDomain = QStringLiteral("ALAssetsLibraryErrorDomain");
    static constexpr qint64 kErrorAccessUserDenied = -3311;
    static inline const QString kCameraRollName = QStringLiteral("Camera Roll");
    static inline const QString kPhotoStreamName = QStringLiteral("Photo Stream");

    explicit ZqAssetsLibrary(ZqAssetsFilterType filterType = 0);
    ~ZqAssetsLibrary();
    ZqAssetsLibrary(const ZqAssetsLibrary&) = delete;
    ZqAssetsLibrary& operator=(const ZqAssetsLibrary&) = delete;

    // The library's folder and whether access is refused. Unless a folder is set: the data
    // folder's Documents/PhotoLibrary when it exists, else the user's Pictures folder when that
    // exists, else Documents/PhotoLibrary.
    static QString libraryFolder();
    static void setLibraryFolder(const QString& folder);
    static bool accessDenied();
    static void setAccessDenied(bool denied);

    ZqAssetsFilterType filterType() const { return m_filterType; }
    const QList<qint64>& assetsGroupTypes() const { return m_assetsGroupTypes; }
    const QList<ZqAssetsGroup>& assetsGroups() const { return m_assetsGroups; }

    // The albums holding at least one asset under the filter, by kind (16, 32, 2) and by name
    // within a kind; always answered later on the main queue, with the albums or an error.
    void assetsGroupsWithCompletion(std::function<void(const QList<ZqAssetsGroup>&, const platform::Error&)> completion);
    static QList<ZqAssetsGroup> sortAssetsGroups(const QList<ZqAssetsGroup>& groups, const QList<qint64>& typesOrder);

    // Looks up the asset of a URL: answered later on the main queue, with the asset, with none
    // when the library no longer holds it, or with the access error.
    static void assetForURL(const QUrl& url,
                            std::function<void(const std::optional<ZqAsset>&, const platform::Error&)> completion);
    // Whether the library still holds the asset of the URL (at once, on the calling thread).
    static bool containsAssetForURL(const QUrl& url);

    // Writes the image as a JPEG into "Camera Roll" and answers its asset. The completion is
    // always called, on the main queue: with the asset, or with an error (refused access, a
    // write that failed, an asset that cannot be found after writing).
    void writeImageToSavedPhotosAlbum(const UIImage& image,
                                      std::function<void(const std::optional<ZqAsset>&, const platform::Error&)> completion);

private:
    class FolderWatcher;

    ZqAssetsFilterType m_filterType;
    // The watcher of the library folder, shared by every wrapper.
    std::shared_ptr<FolderWatcher> m_watcher;
    QList<qint64> m_assetsGroupTypes{ZqAssetsGroup::kSavedPhotos, ZqAssetsGroup::kPhotoStream, ZqAssetsGroup::kAlbum};
    QList<ZqAssetsGroup> m_assetsGroups;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// 0 no camera; 1 restricted or denied; 2 otherwise.
struct ZqAssetsCamera {
    static int cameraAccessStatus();
    // Whether a camera screen can be opened at all: a camera is there and may be used. The one
    // test behind every "无法使用相机" and every fallback to the photo library.
    static bool canOpenCamera();
};
