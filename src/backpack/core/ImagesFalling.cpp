#include "backpack/core/ImagesFalling.h"

#include "uikit/UIImage.h"

#include "platform/DispatchQueue.h"
#include "uikit/UIImageView.h"

#include <QRandomGenerator>

ImagesFalling::~ImagesFalling()
{
    stopFalling();
}

bool ImagesFalling::isFalling() const
{
    for (const auto& image : m_falling)
        if (image)
            return true;
    return false;
}

void ImagesFalling::stopFalling()
{
    ++m_generation;
    for (auto& image : m_falling)
        delete image.data();
    m_falling.clear();
}

void ImagesFalling::startFalling()
{
    stopFalling();
    if (!m_view || m_imageNames.isEmpty())
        return;
    const QRectF bounds = m_view->bounds();
    auto* random = QRandomGenerator::global();
    for (const QString& name : m_imageNames) {
        const UIImage image = UIImage::imageNamed(name);
        for (int i = 0; i < kCopiesPerImage; ++i) {
            auto* view = new UIImageView(image);
            const QSizeF size = image.size().isEmpty() ? QSizeF(20, 20) : image.size();
            const double x = random->bounded(std::max(1.0, bounds.width() - size.width()));
            view->setFrame(QRectF(QPointF(x, -size.height() - random->bounded(bounds.height() / 2 + 1)), size));
            view->setUserInteractionEnabled(false);
            m_view->addSubview(view);
            m_falling.emplace_back(view);
            const double delay = random->bounded(kFallSeconds / 2);
            QPointer<UIImageView> guard(view);
            UIView::animate(kFallSeconds, delay, UIViewAnimationOptions(),
                            [view, bounds, size] { view->setFrame(QRectF(view->frame().x(), bounds.height() + size.height(), size.width(), size.height())); },
                            [guard](bool) {
                                // Not from inside the animation's own callback.
                                platform::DispatchQueue::main()->async([guard] { delete guard.data(); });
                            });
        }
    }
}
