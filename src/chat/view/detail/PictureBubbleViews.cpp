#include "chat/view/detail/PictureBubbleViews.h"

#include "message/content/MessageContentMedia.h"

#include "uikit/CALayer.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

namespace chat_detail {

namespace {

constexpr double kCornerRadius = 10;
constexpr double kReceivedShift = 4.5;

} // namespace

PictureBubbleViews::PictureBubbleViews(UIView* bubble, std::function<void()> tapped)
    : m_bubble(bubble)
{
    m_imageView = new UIImageView(QRectF());
    m_imageView->layer()->setCornerRadius(kCornerRadius);
    m_imageView->setClipsToBounds(true);
    m_imageView->setUserInteractionEnabled(true);
    m_imageView->setContentMode(UIViewContentMode::ScaleAspectFill);

    m_tabButton = new UIButton(UIButtonType::Custom);
    m_tabButton->setBackgroundColor(Qt::transparent);
    m_tabButton->addAction(UIControlEvent::TouchUpInside, [tapped = std::move(tapped)](UIControl*, UIEvent*) {
        if (tapped)
            tapped();
    });

    m_sendStatusView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    // The spinner keeps its centre when the picture is resized.
    m_sendStatusView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin
                                          | UIViewAutoresizingFlag::FlexibleTopMargin
                                          | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_sendStatusView->setHidden(true);

    m_imageView->addSubview(m_sendStatusView);
    m_imageView->addSubview(m_tabButton);
    m_bubble->addSubview(m_imageView);
}

void PictureBubbleViews::place(const QSizeF& size, bool isSendByMe)
{
    const QPointF center((size.width() + 16) / 2 + (isSendByMe ? 0 : kReceivedShift), (size.height() + 16) / 2);
    m_imageView->setFrame(QRectF(center - QPointF(size.width() / 2, size.height() / 2), size));
    m_tabButton->setFrame(m_imageView->bounds());
    m_sendStatusView->setCenter(m_imageView->bounds().center());
    m_bubble->setFrame(QRectF(m_bubble->frame().topLeft(), QSizeF(size.width() + 20, size.height() + 16)));
}

void PictureBubbleViews::onChangeRotateStatus(qint64 status)
{
    const bool downloading = status == media_content::Downloading;
    m_sendStatusView->setHidden(!downloading);
    if (downloading)
        m_sendStatusView->startAnimating();
    else
        m_sendStatusView->stopAnimating();
}

void PictureBubbleViews::showImage(const AnimatedImage& image)
{
    showAnimatedImage(m_imageView, image);
}

void showAnimatedImage(UIImageView* view, const AnimatedImage& image)
{
    view->stopAnimating();
    const QImage first = image.firstFrame();
    view->setImage(UIImage(first, first.isNull() ? 1.0 : first.devicePixelRatio()));
    if (!image.isAnimated()) {
        view->setAnimationImages({});
        return;
    }
    QList<UIImage> frames;
    for (const QImage& frame : image.frames())
        frames.append(UIImage(frame, frame.devicePixelRatio()));
    view->setAnimationImages(frames);
    double seconds = 0;
    for (int duration : image.frameDurations())
        seconds += duration / 1000.0;
    view->setAnimationDuration(seconds);
    view->startAnimating();
}

} // namespace chat_detail
