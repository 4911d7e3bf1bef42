#include "uikit/UIImageView.h"

#include "platform/DispatchQueue.h"

#include <chrono>
#include <cmath>

UIImageView::UIImageView(const QRectF& frame) : UIView(frame)
{
    setUserInteractionEnabled(false);
    layer()->setContentsGravity(contentMode());
}

UIImageView::UIImageView(const UIImage& image) : UIImageView(QRectF(QPointF(0, 0), image.size()))
{
    setImage(image);
}

void UIImageView::setImage(const UIImage& image)
{
    m_image = image;
    showCurrent();
}

void UIImageView::setHighlightedImage(const UIImage& image)
{
    m_highlightedImage = image;
    showCurrent();
}

void UIImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    showCurrent();
}

void UIImageView::setContentMode(UIViewContentMode mode)
{
    UIView::setContentMode(mode);
    layer()->setContentsGravity(mode);
}

void UIImageView::showCurrent()
{
    if (m_animating && !m_animationImages.isEmpty())
        layer()->setContents(m_animationImages[m_frameIndex % m_animationImages.size()]);
    else if (m_highlighted && !m_highlightedImage.isNull())
        layer()->setContents(m_highlightedImage);
    else
        layer()->setContents(m_image);
}

QSizeF UIImageView::sizeThatFits(const QSizeF&) const
{
    return m_image.isNull() ? bounds().size() : m_image.size();
}

void UIImageView::setAnimationImages(const QList<UIImage>& images)
{
    m_animationImages = images;
    if (images.isEmpty())
        stopAnimating();
}

void UIImageView::startAnimating()
{
    if (m_animationImages.isEmpty())
        return;
    const double total = m_animationDuration > 0 ? m_animationDuration : m_animationImages.size() / 30.0;
    const auto interval = std::chrono::milliseconds(std::max<long long>(1, std::llround(total * 1000 / m_animationImages.size())));
    m_animating = true;
    m_frameIndex = 0;
    m_framesShown = 0;
    showCurrent();
    m_frameTimer.start(platform::DispatchQueue::main(), interval, true, [this] { advanceFrame(); });
}

void UIImageView::advanceFrame()
{
    ++m_framesShown;
    const int count = int(m_animationImages.size());
    if (m_animationRepeatCount > 0 && m_framesShown >= count * m_animationRepeatCount) {
        stopAnimating();
        return;
    }
    m_frameIndex = m_framesShown % count;
    showCurrent();
}

void UIImageView::stopAnimating()
{
    m_frameTimer.stop();
    m_animating = false;
    m_frameIndex = 0;
    showCurrent();
}
