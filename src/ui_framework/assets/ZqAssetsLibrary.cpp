#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "foundation/category/DeviceExt.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

const QString kFolderKey = QStringLiteral("PhotoLibraryFolder");
const QString kDeniedKey = QStringLiteral("PhotoLibraryAccessDenied");

bool isVideoFile(const QFileInfo& file)
{
    static const QStringList kVideo{QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v")};
    return kVideo.contains(file.suffix().toLower());
}

bool isPhotoFile(const QFileInfo& file)
{
    static const QStringList kPhoto{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                    QStringLiteral("gif"), QStringLiteral("heic")};
    return kPhoto.contains(file.suffix().toLower());
}

qint64 kindOfFolder(const QString& name)
{
    if (name == ZqAssetsLibrary::kCameraRollName)
        return ZqAssetsGroup::kSavedPhotos;
    if (name == ZqAssetsLibrary::kPhotoStreamName)
        return ZqAssetsGroup::kPhotoStream;
    return ZqAssetsGroup::kAlbum;
}

// What the platform calls an album in the interface's language (Chinese): the two albums of its
// own by their kind, every other by its folder's name.
QString albumName(const QString& folderName, qint64 kind)
{
    if (kind == ZqAssetsGroup::kSavedPhotos)
        return QStringLiteral("相机胶卷");
    if (kind == ZqAssetsGroup::kPhotoStream)
        return QStringLiteral("我的照片流");
    return folderName;
}

platform::Error accessError()
{
    return platform::Error::make(ZqAssetsLibrary::kErrorDomain, ZqAssetsLibrary::kErrorAccessUserDenied,
                                 QStringLiteral("User denied access"));
}

// The album's files oldest first, as QDir's reversed time order has them (equal times by name,
// last name first). QDir re-reads the times for every comparison, which costs a quarter of a
// second on a 3,000-photo album; each file's time is read once here.
QFileInfoList filesOldestFirst(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted);
    struct Key {
        qint64 modified;
        QString name;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i)
        keys.push_back({files[i].lastModified().toMSecsSinceEpoch(), files[i].fileName(), i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.name > b.name;
    });
    QFileInfoList sorted;
    sorted.reserve(files.size());
    for (const Key& key : keys)
        sorted << files[key.index];
    return sorted;
}

} // namespace

QList<ZqAsset> ZqAssetsGroup::assets() const
{
    QList<ZqAsset> found;
    for (const QFileInfo& file : filesOldestFirst(folder)) {
        const bool video = isVideoFile(file);
        if (!video && !isPhotoFile(file))
            continue;
        if ((filterType == 1 && video) || (filterType == 2 && !video))
            continue;
        // An album may hold links to photos of another (a user's album of camera-roll shots):
        // the URL is the file linked to, so the photo is the same asset in both.
        found << ZqAsset{QUrl::fromLocalFile(file.canonicalFilePath()), file.lastModified(), video, false, {}};
    }
    return found;
}

UIImage ZqAsset::adaptiveThumbNail() const
{
    QImageReader reader(url.toLocalFile());
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isEmpty())
        return UIImage();
    // The shorter side becomes the thumbnail's side (a quarter turn swaps both sides alike).
    const double factor = std::min(1.0, double(kThumbnailPixels) / std::min(full.width(), full.height()));
    reader.setScaledSize(QSize(std::max(1, qRound(full.width() * factor)), std::max(1, qRound(full.height() * factor))));
    const QImage scaled = reader.read();
    if (scaled.isNull())
        return UIImage();
    const int side = std::min(scaled.width(), scaled.height());
    return UIImage(scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side), 2);
}

// Watches the library folder and each album folder in it; a change of any posts the library's
// changed notice. A new album folder is watched from the change that shows it. A photo that
// appears while it is still being written (copied in, saved by another program) has no picture
// yet when its folder changes, and writing it changes no folder: such a file is watched itself
// until it reads as a picture, and then posts the notice again.
class ZqAssetsLibrary::FolderWatcher {
public:
    explicit FolderWatcher(const QString& folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_watcher, [this](const QString& changed) {
            watchAlbums();
            watchUnfinishedPhotos(changed);
            postChanged();
        });
        QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_watcher, [this](const QString& file) {
            if (!QFileInfo::exists(file) || readsAsPicture(file)) {
                m_watcher.removePath(file);
                m_seen.insert(file);
                postChanged();
            }
        });
        watchAlbums();
        // What lies there already is taken as whole: only what comes later is looked at.
        for (const QString& album : m_watcher.directories())
            for (const QFileInfo& file : QDir(album).entryInfoList(QDir::Files))
                m_seen.insert(file.absoluteFilePath());
    }
    const QString& folder() const { return m_folder; }

    // The one watcher of the current library folder; a new one when the folder setting changed.
    static std::shared_ptr<FolderWatcher> shared()
    {
        static std::weak_ptr<FolderWatcher> current;
        const QString folder = libraryFolder();
        std::shared_ptr<FolderWatcher> watcher = current.lock();
        if (!watcher || watcher->folder() != folder) {
            watcher = std::make_shared<FolderWatcher>(folder);
            current = watcher;
        }
        return watcher;
    }

private:
    static void postChanged() { platform::NotificationCenter::defaultCenter().post(kChangedNotification); }

    static bool readsAsPicture(const QString& file) { return !QImageReader(file).size().isEmpty(); }

    void watchAlbums()
    {
        QStringList folders{m_folder};
        for (const QFileInfo& album : QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders << album.absoluteFilePath();
        const QStringList watched = m_watcher.directories();
        QStringList added;
        for (const QString& folder : std::as_const(folders))
            if (!watched.contains(folder))
                added << folder;
        if (!added.isEmpty())
            m_watcher.addPaths(added);
    }

    // The photos new to the folder that do not read as pictures yet are watched one by one.
    void watchUnfinishedPhotos(const QString& folder)
    {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QString path = file.absoluteFilePath();
            if (m_seen.contains(path) || !isPhotoFile(file))
                continue;
            if (readsAsPicture(path))
                m_seen.insert(path);
            else if (!m_watcher.files().contains(path))
                m_watcher.addPath(path);
        }
    }

    QString m_folder;
    QFileSystemWatcher m_watcher;
    QSet<QString> m_seen; // photo files read whole once, or there when the watch began
};

ZqAssetsLibrary::ZqAssetsLibrary(ZqAssetsFilterType filterType) : m_filterType(filterType), m_watcher(FolderWatcher::shared()) {}

ZqAssetsLibrary::~ZqAssetsLibrary() = default;

QString ZqAssetsLibrary::libraryFolder()
{
    const QString chosen = platform::UserDefaults::standardUserDefaults().stringForKey(kFolderKey);
    if (!chosen.isEmpty())
        return chosen;
    // A library of the data folder's own (a demo's or a test's) comes first; else the pictures
    // of the person at the desktop.
    const QString own = platform::Sandbox::documentsDirectory() + QStringLiteral("/PhotoLibrary");
    if (QFileInfo(own).isDir())
        return own;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : own;
}

void ZqAssetsLibrary::setLibraryFolder(const QString& folder)
{
    platform::UserDefaults::standardUserDefaults().setObject(folder, kFolderKey);
}

bool ZqAssetsLibrary::accessDenied()
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(kDeniedKey);
}

void ZqAssetsLibrary::setAccessDenied(bool denied)
{
    platform::UserDefaults::standardUserDefaults().setBool(denied, kDeniedKey);
}

QList<ZqAssetsGroup> ZqAssetsLibrary::sortAssetsGroups(const QList<ZqAssetsGroup>& groups, const QList<qint64>& typesOrder)
{
    const auto position = [&](const ZqAssetsGroup& group) {
        const qsizetype at = typesOrder.indexOf(group.type);
        return at < 0 ? std::numeric_limits<qsizetype>::max() : at;
    };
    QList<ZqAssetsGroup> sorted = groups;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const ZqAssetsGroup& a, const ZqAssetsGroup& b) { return position(a) < position(b); });
    return sorted;
}

void ZqAssetsLibrary::assetsGroupsWithCompletion(
    std::function<void(const QList<ZqAssetsGroup>&, const platform::Error&)> completion)
{
    QList<ZqAssetsGroup> groups;
    platform::Error error;
    if (accessDenied()) {
        error = accessError();
    } else {
        const QFileInfoList folders = QDir(libraryFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& folder : folders) {
            const qint64 kind = kindOfFolder(folder.fileName());
            ZqAssetsGroup group{albumName(folder.fileName(), kind), folder.absoluteFilePath(), kind, m_filterType};
            if (!group.assets().isEmpty())
                groups << group;
        }
        groups = sortAssetsGroups(groups, m_assetsGroupTypes);
    }
    platform::DispatchQueue::main()->async([this, alive = std::weak_ptr<bool>(m_alive), groups, error,
                                            completion = std::move(completion)] {
        if (alive.expired())
            return; // the wrapper is gone: no completion, as the platform does
        if (error.code == 0)
            m_assetsGroups = groups;
        completion(error.code == 0 ? groups : QList<ZqAssetsGroup>{}, error);
    });
}

void ZqAssetsLibrary::writeImageToSavedPhotosAlbum(
    const UIImage& image, std::function<void(const std::optional<ZqAsset>&, const platform::Error&)> completion)
{
    std::optional<ZqAsset> asset;
    platform::Error error;
    const QString folder = libraryFolder() + QLatin1Char('/') + kCameraRollName;
    const QString path = folder + QStringLiteral("/IMG_%1.JPG").arg(QDateTime::currentMSecsSinceEpoch());
    // Among the person's own pictures a photo is theirs as any other file they make, readable
    // as their file-creation mask says; inside the data folder it is the user's alone.
    const bool amongOwnPictures = !QDir::cleanPath(path).startsWith(platform::Sandbox::homeDirectory() + u'/');
    const bool folderIsNew = !QFileInfo::exists(folder);
    if (accessDenied()) {
        error = accessError();
    } else if (image.isNull() || !QDir().mkpath(folder)) {
        error = platform::Error::make(kErrorDomain, -3300, QStringLiteral("The photo could not be written"));
    } else {
        if (amongOwnPictures && folderIsNew)
            (void)platform::Sandbox::giveOrdinaryPermissions(folder);
        QImageWriter writer(path, "jpeg");
        if (!writer.write(image.image())) {
            error = platform::Error::make(kErrorDomain, -3300, writer.errorString());
        } else {
            if (amongOwnPictures)
                (void)platform::Sandbox::giveOrdinaryPermissions(path);
            const QFileInfo written(path);
            asset = ZqAsset{QUrl::fromLocalFile(written.canonicalFilePath()), written.lastModified(), false, false, {}};
        }
    }
    // Always answered, so a picker never keeps its progress overlay for good.
    platform::DispatchQueue::main()->async([asset, error, completion = std::move(completion)] { completion(asset, error); });
}

bool ZqAssetsLibrary::containsAssetForURL(const QUrl& url)
{
    const QFileInfo file(url.toLocalFile());
    return url.isLocalFile() && file.isFile() && (isPhotoFile(file) || isVideoFile(file));
}

void ZqAssetsLibrary::assetForURL(const QUrl& url,
                                  std::function<void(const std::optional<ZqAsset>&, const platform::Error&)> completion)
{
    const bool denied = accessDenied();
    // The file is looked at off the main thread, as the platform's library answers from its own.
    platform::DispatchQueue::global()->async([url, denied, completion = std::move(completion)]() mutable {
        std::optional<ZqAsset> asset;
        platform::Error error;
        if (denied) {
            error = accessError();
        } else if (containsAssetForURL(url)) {
            const QFileInfo file(url.toLocalFile());
            asset = ZqAsset{url, file.lastModified(), isVideoFile(file), false, {}};
        }
        platform::DispatchQueue::main()->async(
            [asset, error, completion = std::move(completion)] { completion(asset, error); });
    });
}

bool ZqAssetsCamera::canOpenCamera()
{
    return canAccessCamera() && cameraAccessStatus() == 2;
}

int ZqAssetsCamera::cameraAccessStatus()
{
    const auto camera = CameraService::current();
    if (!camera->hasCamera())
        return 0;
    const auto status = camera->authorizationStatus();
    return status == CameraService::Authorization::Restricted || status == CameraService::Authorization::Denied ? 1 : 2;
}
