#include "richtext/STChatImageView.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

namespace {

constexpr qreal kPictureCornerRadius = 10;

QList<UIImage> framesOf(const AnimatedImage& picture)
{
    QList<UIImage> frames;
    for (const QImage& frame : picture.frames())
        frames.append(UIImage(frame, frame.devicePixelRatio()));
    return frames;
}

} // namespace

STChatImageView::STChatImageView(const QRectF& frame) : UIView(frame)
{
    initSubview();
}

void STChatImageView::initSubview()
{
    const UIViewAutoresizing grows = UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight;
    m_imageView = new UIImageView(QRectF());
    m_imageView->layer()->setCornerRadius(kPictureCornerRadius);
    m_imageView->setClipsToBounds(true);
    m_imageView->setAutoresizingMask(grows);
    m_imageView->setUserInteractionEnabled(true);

    m_gifTagView = new UIImageView(UIImage::imageNamed(QStringLiteral("card_giftip.png")));
    m_gifTagView->setHidden(true);
    m_gifTagView->layer()->setCornerRadius(kPictureCornerRadius);
    m_imageView->addSubview(m_gifTagView);

    m_tapButton = new UIButton(UIButtonType::Custom);
    m_tapButton->setBackgroundColor(Qt::transparent);
    m_tapButton->setAutoresizingMask(grows);
    QPointer<STChatImageView> self(this);
    m_tapButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->imageDidClick();
    });

    m_indicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_indicator->setCenter(m_imageView->center());
    m_indicator->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin |
                                     UIViewAutoresizingFlag::FlexibleTopMargin | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_indicator->setHidden(true);

    addSubview(m_imageView);
    addSubview(m_indicator);
    addSubview(m_tapButton);
}

void STChatImageView::setElement(std::shared_ptr<STImageElement> element)
{
    m_statusObservation.reset();
    m_element = std::move(element);
    if (!m_element)
        return;
    QPointer<STChatImageView> self(this);
    m_statusObservation = m_element->downloadStatusProperty().observe([self](const quint64& now, const quint64& before) {
        dispatch_async_counted(platform::DispatchQueue::main(), [self, now, before] {
            if (self && now != before)
                self->onDownloadStatusChange(now);
        });
    });
}

void STChatImageView::showImageElement(std::shared_ptr<STImageElement> element)
{
    setElement(std::move(element));
    if (m_element)
        onDownloadStatusChange(m_element->downloadStatus());
}

void STChatImageView::onDownloadStatusChange(quint64 status)
{
    if (!m_element)
        return;
    const AnimatedImage& picture = m_element->image();
    m_imageView->stopAnimating();
    m_imageView->setImage(UIImage(picture.firstFrame(), picture.firstFrame().devicePixelRatio()));
    if (picture.isAnimated()) {
        m_imageView->setAnimationImages(framesOf(picture));
        qreal seconds = 0;
        for (int duration : picture.frameDurations())
            seconds += duration / 1000.0;
        m_imageView->setAnimationDuration(seconds);
        if (window())
            m_imageView->startAnimating();
    } else {
        m_imageView->setAnimationImages({});
    }
    const bool waiting = status <= STImageElement::Downloading;
    m_indicator->setHidden(!waiting);
    if (waiting)
        m_indicator->startAnimating();
    else
        m_indicator->stopAnimating();
    setNeedsLayout();
}

void STChatImageView::imageDidClick()
{
    if (m_delegate && m_element)
        m_delegate->imageViewDidClick(m_element);
}

void STChatImageView::layoutSubviews()
{
    UIView::layoutSubviews();
    const bool showTag = m_element && m_element->isShowGifTag();
    m_gifTagView->setHidden(!showTag);
    if (showTag) {
        const QSizeF tag = m_gifTagView->frame().size();
        const QRectF picture = m_imageView->bounds();
        m_gifTagView->setFrame({picture.width() - tag.width(), picture.height() - tag.height(), tag.width(), tag.height()});
    }
}

void STChatImageView::didMoveToWindow()
{
    // An animated picture plays only while the view is on screen.
    if (!window())
        m_imageView->stopAnimating();
    else if (!m_imageView->animationImages().isEmpty())
        m_imageView->startAnimating();
}
