#include "weibo/controller/editor/detail/WeiboAlbumSaver.h"

#include "platform/DispatchQueue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <optional>

namespace weibo_editor_detail {

namespace {

constexpr qint64 kWriteFailedCode = -3300;

// A file name no earlier photo of the album holds, so two shots in one millisecond both stay.
QString freshPhotoPath(const QString& folder)
{
    const QString stem = folder + QStringLiteral("/IMG_%1").arg(QDateTime::currentMSecsSinceEpoch());
    QString path = stem + QStringLiteral(".JPG");
    for (int suffix = 1; QFileInfo::exists(path); ++suffix)
        path = stem + QStringLiteral("_%1.JPG").arg(suffix);
    return path;
}

} // namespace

void WeiboAlbumSaver::saveImage(const UIImage& image, const QString& albumName, StoredBlock stored,
                                CompletionBlock completion)
{
    std::optional<ZqAsset> asset;
    std::optional<platform::Error> error;
    const QString folder = ZqAssetsLibrary::libraryFolder() + QLatin1Char('/') + albumName;
    if (ZqAssetsLibrary::accessDenied()) {
        error = platform::Error::make(ZqAssetsLibrary::kErrorDomain, ZqAssetsLibrary::kErrorAccessUserDenied,
                                      QStringLiteral("The user denied access to the photo library"));
    } else if (image.isNull() || !QDir().mkpath(folder)) {
        error = platform::Error::make(ZqAssetsLibrary::kErrorDomain, kWriteFailedCode,
                                      QStringLiteral("The photo could not be written"));
    } else {
        const QString path = freshPhotoPath(folder);
        QImageWriter writer(path, "jpeg");
        if (writer.write(image.image())) {
            const QFileInfo written(path);
            asset = ZqAsset{QUrl::fromLocalFile(written.canonicalFilePath()), written.lastModified(), false, false, {}};
        } else {
            error = platform::Error::make(ZqAssetsLibrary::kErrorDomain, kWriteFailedCode, writer.errorString());
        }
    }
    // Both reports come later, as the device's library answers from its own thread.
    platform::DispatchQueue::main()->async([asset, error, stored = std::move(stored), completion = std::move(completion)] {
        if (asset && stored)
            stored(*asset);
        if (completion)
            completion(error);
    });
}

} // namespace weibo_editor_detail
