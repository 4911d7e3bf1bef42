#pragma once

#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIImage.h"

#include "platform/Error.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

// One photo of the photo browser: made from an image, a local file or a URL (a web URL loads
// through the shared ImageLoader; a file URL, as the photo library answers, reads the file). It
// loads its image on demand, tells its observers when the load ends, fails or progresses, and
// can drop the image again (the browser keeps at most three decoded) and cancel a running load.
//
// Records are shared (the browser's lists and its pages); a load's hop back holds the record
// weakly. Main thread only; the signals are emitted on the main thread.
class PhotoRecord : public QObject, public std::enable_shared_from_this<PhotoRecord> {
    Q_OBJECT
public:
    static std::shared_ptr<PhotoRecord> photoWithImage(const UIImage& image);
    static std::shared_ptr<PhotoRecord> photoWithFilePath(const QString& path);
    static std::shared_ptr<PhotoRecord> photoWithURL(const QUrl& url);
    ~PhotoRecord() override;

    // The loaded image; null until loaded (a record made from an image has it at once).
    const UIImage& underlyingImage() const { return m_underlyingImage; }
    // Starts loading when there is no image and no load runs; the end is told by
    // loadingDidEnd / loadingDidFail, always after this returns.
    void loadUnderlyingImageAndNotify();
    // Drops the loaded image (a record made from an image keeps it); it can be loaded again.
    void unloadUnderlyingImage();
    void cancelAnyLoading();
    bool isLoading() const { return bool(m_load) || m_readingFile; }

    // What the record was made from (either may be empty).
    const UIImage& image() const { return m_image; }
    const QUrl& photoURL() const { return m_url; }

    // Loader options of the next web load (the browser's retries pass RetryFailed, since the
    // loader otherwise fails a URL that failed before at once).
    void setLoaderOptions(ImageLoaderOptions options) { m_loaderOptions = options; }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    const QString& source() const { return m_source; }
    void setSource(const QString& source) { m_source = source; }

Q_SIGNALS:
    void loadingDidEnd(PhotoRecord* record);
    void loadingDidFail(PhotoRecord* record, const platform::Error& error);
    // The loaded fraction of a download, 0 to 1.
    void progressDidChange(PhotoRecord* record, double fraction);

private:
    PhotoRecord() = default;
    void readFile(const QString& path);
    void finish(const UIImage& image, const platform::Error& error);

    UIImage m_image;
    QUrl m_url;
    UIImage m_underlyingImage;
    std::shared_ptr<ImageLoadOperation> m_load; // the running web load; cancelled with the record
    bool m_readingFile = false;
    quint64 m_fileGeneration = 0; // a cancelled file read's late result is dropped
    ImageLoaderOptions m_loaderOptions;
    QString m_caption;
    QString m_source;
};
