#include "backpack/core/ImagesFalling.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/DispatchQueue.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds kTick{100};

// r mod n for a fresh random r; 0 when the range is empty (an image as wide as the layout).
int randomBelow(int n)
{
    return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(n))) : 0;
}

} // namespace

ImagesFalling::~ImagesFalling()
{
    stopFalling();
}

bool ImagesFalling::isFalling() const
{
    return m_timer.isActive() || imagesInFlight() > 0;
}

std::size_t ImagesFalling::imagesInFlight() const
{
    return static_cast<std::size_t>(std::count_if(m_imageViewsArray.begin(), m_imageViewsArray.end(),
                                                  [](const QPointer<UIImageView>& view) { return !view.isNull(); }));
}

void ImagesFalling::startFalling()
{
    stopFalling();
    m_timer.start(platform::DispatchQueue::main(), kTick, true, [this] { imageFall(); });
}

void ImagesFalling::stopFalling()
{
    timerEnd();
    m_count = 0;
    // Deleting a view ends its animation; its completion then finds nothing to remove.
    for (QPointer<UIImageView>& view : m_imageViewsArray)
        delete view.data();
    m_imageViewsArray.clear();
}

void ImagesFalling::timerEnd()
{
    m_timer.stop();
}

void ImagesFalling::imageFall()
{
    if (++m_count > m_maxCount) {
        m_count = 0;
        timerEnd();
        return;
    }
    if (!m_superView || m_imageNames.isEmpty())
        return;
    const UIImage image = UIImage::imageNamed(m_imageNames.at(randomBelow(static_cast<int>(m_imageNames.size()))));
    const QSizeF natural = image.size().expandedTo(QSizeF(0, 0)); // a missing picture has no size
    const int columns = static_cast<int>(kLayoutWidth - std::floor(natural.width()));
    const double x0 = randomBelow(columns);
    const double x1 = randomBelow(columns);
    const double scale = m_canReduceImage ? (randomBelow(60) + 41) / 100.0 : 1.0;
    const int divisor = randomBelow(100) + 1;
    const double seconds = 5.0 * (1.0 + 1.0 / divisor);
    const QSizeF size = natural * scale;

    auto* view = new UIImageView(image);
    view->setFrame(QRectF(QPointF(x0, -natural.height()), size));
    m_superView->addSubview(view);
    // Drop the guards of landed images, so a long run of showers keeps the list short.
    std::erase_if(m_imageViewsArray, [](const QPointer<UIImageView>& landed) { return landed.isNull(); });
    m_imageViewsArray.emplace_back(view);

    const double landing = m_superView->bounds().height() + natural.height();
    QPointer<UIImageView> guard(view);
    UIView::animate(
        seconds, 0, UIViewAnimationOption::CurveLinear | UIViewAnimationOption::AllowUserInteraction,
        [view, x1, landing, size] { view->setFrame(QRectF(QPointF(x1, landing), size)); },
        [guard](bool) {
            // Not from inside the animation's own callback.
            platform::DispatchQueue::main()->async([guard] { delete guard.data(); });
        });
}
