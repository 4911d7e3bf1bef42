// The browser's opening from the tapped thumbnail and its closing back into it.
#include "ui_framework/photo/MultiPhotoViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"

#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr double kDefaultDuration = 0.3;

} // namespace

void MultiPhotoViewController::addAnimationViewArray(const QList<UIView*>& views)
{
    // A caller may hand fewer views than photos (the one tapped): no view at the index means
    // no opening transition.
    m_animationView = m_photoIndex >= 0 && m_photoIndex < views.size() ? views[m_photoIndex] : nullptr;
    m_popViewFrameArray.clear();
    for (const UIView* thumbnail : views)
        m_popViewFrameArray << relativeFrameForScreenWithView(thumbnail);
}

QRectF MultiPhotoViewController::relativeFrameForScreenWithView(const UIView* view)
{
    const QSizeF screen = UIScreen::mainScreen()->bounds().size();
    QPointF sum;
    const UIView* current = view;
    while (current->superview()) {
        const QRectF frame = current->frame();
        if (frame.width() == screen.width() && frame.height() == screen.height())
            break;
        sum += frame.topLeft();
        current = current->superview();
        if (const auto* scroll = dynamic_cast<const UIScrollView*>(current))
            sum -= scroll->contentOffset();
    }
    return QRectF(sum, view->frame().size());
}

void MultiPhotoViewController::showPhotoPopAnimation(UIView* thumbnail)
{
    const PhotoRecordPtr photo = photoAtIndex(m_photoIndex);
    ZoomView* page = photo ? pageDisplayingPhoto(photo.get()) : nullptr;
    if (!page)
        return;
    const QRectF screenRect = relativeFrameForScreenWithView(thumbnail);
    const QRectF start(screenRect.topLeft() + page->frame().topLeft(),
                       thumbnail->frame().size());
    const UIImage image = imageForPhoto(photo);
    page->displayImage();
    page->layoutIfNeeded();
    const QRectF finalPage = page->frame();
    const QRectF finalImage = page->imageView()->frame();
    if (image.isNull()) {
        page->setHidden(false); // fills in once the photo has loaded
        return;
    }
    if (m_animationDuration == 0)
        m_animationDuration = kDefaultDuration;
    page->setFrame(start);
    page->imageView()->setFrame(QRectF(QPointF(0, 0), start.size()));
    UIView::animate(
        m_animationDuration,
        [page, finalPage, finalImage] {
            page->setFrame(finalPage);
            page->imageView()->setFrame(finalImage);
        },
        [page = QPointer<UIView>(page)](bool) {
            if (page)
                page->setHidden(false);
        });
}

void MultiPhotoViewController::showPhotoDismissAnimation(const QRectF& target)
{
    const PhotoRecordPtr photo = photoAtIndex(m_currentIndex);
    ZoomView* page = photo ? pageDisplayingPhoto(photo.get()) : nullptr;
    if (!page) {
        zq_popViewControllerAnimated(this, true);
        return;
    }
    page->setZoomScale(page->minimumZoomScale(), false);
    page->layoutIfNeeded();
    const QRectF aim(target.topLeft() + page->frame().topLeft(),
                     target.size());
    if (m_animationDuration == 0)
        m_animationDuration = kDefaultDuration;
    const QPointer<MultiPhotoViewController> self(this);
    UIView::animate(
        m_animationDuration,
        [page, aim] {
            page->setFrame(aim);
            const QSizeF bounds = page->bounds().size();
            const double x = bounds.width() > aim.width() ? std::floor(float(bounds.width() - aim.width()) / 2.0f) : 0;
            const double y = bounds.height() > aim.height() ? std::floor(float(bounds.height() - aim.height()) / 2.0f) : 0;
            const QRectF frame(x, y, aim.width(), aim.height());
            if (page->imageView()->frame() != frame)
                page->imageView()->setFrame(frame);
        },
        [self](bool) {
            if (self)
                zq_popViewControllerAnimated(self, false);
        });
}
