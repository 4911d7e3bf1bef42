#include "ui_framework/photo/PhotoRecord.h"

#include "platform/DispatchQueue.h"

#include <QImageReader>

#include <algorithm>

PhotoRecord::~PhotoRecord()
{
    if (m_load)
        m_load->cancel();
}

std::shared_ptr<PhotoRecord> PhotoRecord::photoWithImage(const UIImage& image)
{
    std::shared_ptr<PhotoRecord> record(new PhotoRecord);
    record->m_image = image;
    record->m_underlyingImage = image;
    return record;
}

std::shared_ptr<PhotoRecord> PhotoRecord::photoWithFilePath(const QString& path)
{
    return photoWithURL(QUrl::fromLocalFile(path));
}

std::shared_ptr<PhotoRecord> PhotoRecord::photoWithURL(const QUrl& url)
{
    std::shared_ptr<PhotoRecord> record(new PhotoRecord);
    record->m_url = url;
    return record;
}

void PhotoRecord::loadUnderlyingImageAndNotify()
{
    if (isLoading())
        return;
    if (!m_underlyingImage.isNull() || !m_image.isNull()) {
        m_underlyingImage = m_image.isNull() ? m_underlyingImage : m_image;
        // Told after returning, as every other end is.
        platform::DispatchQueue::main()->async([weak = weak_from_this()] {
            if (const auto self = weak.lock())
                Q_EMIT self->loadingDidEnd(self.get());
        });
        return;
    }
    if (m_url.isLocalFile()) {
        readFile(m_url.toLocalFile());
        return;
    }
    std::weak_ptr<PhotoRecord> weak = weak_from_this();
    m_load = ImageLoader::sharedManager().loadImageWithURL(
        m_url, m_loaderOptions,
        [weak](qint64 received, qint64 expected) {
            const auto self = weak.lock();
            if (self && expected > 0)
                Q_EMIT self->progressDidChange(self.get(), std::clamp(double(received) / double(expected), 0.0, 1.0));
        },
        [weak](const UIImage& image, const platform::Error& error, ImageCacheType, const QUrl&, bool finished) {
            const auto self = weak.lock();
            if (self && finished)
                self->finish(image, error);
        });
}

void PhotoRecord::readFile(const QString& path)
{
    m_readingFile = true;
    const quint64 generation = ++m_fileGeneration;
    platform::DispatchQueue::global()->async([weak = weak_from_this(), path, generation] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage decoded = reader.read();
        platform::Error error;
        if (decoded.isNull())
            error = platform::Error::make(ImageLoader::kErrorDomain, ImageLoader::ErrorUndecodable, reader.errorString());
        platform::DispatchQueue::main()->async([weak, decoded, error, generation] {
            const auto self = weak.lock();
            if (!self || generation != self->m_fileGeneration)
                return;
            self->m_readingFile = false;
            self->finish(UIImage(decoded), error);
        });
    });
}

void PhotoRecord::finish(const UIImage& image, const platform::Error& error)
{
    m_load.reset();
    if (image.isNull()) {
        Q_EMIT loadingDidFail(this, error);
        return;
    }
    m_underlyingImage = image;
    Q_EMIT loadingDidEnd(this);
}

void PhotoRecord::unloadUnderlyingImage()
{
    cancelAnyLoading();
    if (m_image.isNull())
        m_underlyingImage = UIImage();
}

void PhotoRecord::cancelAnyLoading()
{
    if (m_load) {
        m_load->cancel();
        m_load.reset();
    }
    if (m_readingFile) {
        m_readingFile = false;
        ++m_fileGeneration;
    }
}
