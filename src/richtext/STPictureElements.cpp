#include "richtext/STElement.h"
#include "richtext/STPictureSource.h"

#include "uikit/UIImage.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kObjectReplacementCharacter = QString(QChar::ObjectReplacementCharacter);

} // namespace

std::shared_ptr<STFaceElement> STFaceElement::elementWithKey(const QString& smileyId, bool isGif)
{
    std::shared_ptr<STFaceElement> element(new STFaceElement);
    element->m_key = smileyId;
    element->setText(kObjectReplacementCharacter);
    element->m_image = STPictureSource::current()->faceImageCache(smileyId);
    element->m_isGif = isGif;
    const QSizeF size = element->m_image.size();
    element->entitySize = size.width() > kMaxSmileySide || size.height() > kMaxSmileySide
                              ? QSizeF(kMaxSmileySide, kMaxSmileySide)
                              : size;
    return element;
}

void STFaceElement::decorateSubAttributes(NSAttributedString& string, const std::shared_ptr<STElementAttachment>&)
{
    markInlineObject(string);
}

std::shared_ptr<STImageElement> STImageElement::elementWithKey(const QString& key, bool isGif, const QSizeF& maxSize)
{
    std::shared_ptr<STImageElement> element(new STImageElement);
    element->m_key = key;
    element->m_isGif = isGif;
    element->setText(kObjectReplacementCharacter);
    element->m_maxSize = maxSize;
    element->reset();
    return element;
}

std::shared_ptr<STImageElement> STImageElement::elementWithImageName(const QString& imageName, const QSizeF& maxSize)
{
    std::shared_ptr<STImageElement> element(new STImageElement);
    element->m_imageName = imageName;
    element->setText(kObjectReplacementCharacter);
    element->m_maxSize = maxSize;
    element->setImageSize();
    return element;
}

std::optional<QSizeF> STImageElement::runDelegateSize() const
{
    return QSizeF(std::min(m_entitySize.width(), m_maxSize.width()), std::min(m_entitySize.height(), m_maxSize.height()));
}

void STImageElement::decorateSubAttributes(NSAttributedString& string, const std::shared_ptr<STElementAttachment>&)
{
    markInlineObject(string);
}

void STImageElement::reset()
{
    m_image.reset();
    setImageSize();
}

void STImageElement::setImageSize()
{
    const QSizeF size = image().size();
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal mw = m_maxSize.width();
    const qreal mh = m_maxSize.height();
    if ((w > mw || h > mh) && mw > 0 && mh > 0)
        m_entitySize = w / mw > h / mh ? QSizeF(mw, h * mw / w) : QSizeF(w * mh / h, mh);
    else
        m_entitySize = size;
}

const AnimatedImage& STImageElement::image()
{
    if (!m_imageName.isEmpty()) {
        // Read afresh each time: the image search path keeps the decoded resource already.
        m_resourceImage = AnimatedImage::fromFrame(UIImage::imageNamed(m_imageName).image());
        return m_resourceImage;
    }
    if (!m_image)
        m_image = loadImage();
    return *m_image;
}

AnimatedImage STImageElement::loadImage()
{
    m_isShowGifTag = false;
    const auto source = STPictureSource::current();
    const QString path = m_isGif ? source->pictureFilePathByKey(m_key) : source->pictureThumbFilePathByKey(m_key);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return m_isGif ? source->defaultGifImage() : source->defaultImage();
    if (!m_isGif)
        return source->imageCache(m_key, path);
    if (file.size() > 0 && file.size() < kMaxAnimatedFileBytes)
        return source->gifImageCache(m_key, path);
    m_isShowGifTag = true;
    return source->gifStaticImageCache(m_key, path);
}

void STImageElement::setDownloadStatus(quint64 status)
{
    m_image.reset();
    m_downloadStatus.setValue(status);
}
