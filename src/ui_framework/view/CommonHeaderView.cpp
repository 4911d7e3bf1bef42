#include "ui_framework/view/CommonHeaderView.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"

namespace {

constexpr double kHeaderButtonMargin = 6;
constexpr double kHeaderBarHeight = 44;
const QSizeF kHeaderPictureSize(42, 30);

} // namespace

CommonHeaderView::CommonHeaderView(const QRectF& frame)
    : UIView(frame)
    , m_background(new UIImageView(QRectF(0, 0, frame.width(), frame.height())))
    , m_title(new UILabel())
    , m_leftArea(new UIControl())
    , m_rightArea(new UIControl())
{
    m_background->setImage(ui_framework::detail::skinImageNamed(QStringLiteral("topnav_bkg.png"))
                               .stretchableImageWithLeftCapWidth(1, int(gNavigationHeaderHeight)));
    addSubview(m_background);

    m_title->setBackgroundColor(Qt::transparent);
    m_title->setTextColor(Qt::white);
    m_title->setFont(UIFont::systemFontOfSize(20));
    m_title->setAdjustsFontSizeToFitWidth(true);
    m_title->setMinimumScaleFactor(14); // above 1, so in effect the title keeps its size
    m_title->setTextAlignment(NSTextAlignment::Center);
    if (!gIsIOS7OrLater) {
        m_title->setShadowColor(Qt::black);
        m_title->setShadowOffset(QSizeF(0, 0.2));
    }
    addSubview(m_title);

    for (UIControl* area : {m_leftArea, m_rightArea}) {
        area->setBackgroundColor(Qt::transparent);
        auto* tap = new UITapGestureRecognizer();
        tap->addTarget(this, [this, area](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Recognized)
                handleSingleTap(area);
        });
        tap->setDelegate(this);
        area->addGestureRecognizer(tap);
        addSubview(area);
    }
    m_leftArea->setTag(kLeftAreaTag);
    m_rightArea->setTag(kRightAreaTag);
}

void CommonHeaderView::setBtnLeft(UIButton* button)
{
    m_leftButton = button;
    setNeedsLayout();
}

void CommonHeaderView::setBtnRight(UIButton* button)
{
    m_rightButton = button;
    setNeedsLayout();
}

UIImageView* CommonHeaderView::replacePicture(UIImageView* old, const UIImage& image)
{
    delete old;
    auto* picture = new UIImageView();
    picture->setImage(image);
    addSubview(picture);
    setNeedsLayout();
    return picture;
}

void CommonHeaderView::setBtnLeftImage(const QString& imageName)
{
    setLeftButtonImage(UIImage::imageNamed(imageName));
}

void CommonHeaderView::setBtnRightImage(const QString& imageName)
{
    setRightButtonImage(UIImage::imageNamed(imageName));
}

void CommonHeaderView::setLeftButtonImage(const UIImage& image)
{
    m_leftPicture = replacePicture(m_leftPicture, image);
}

void CommonHeaderView::setRightButtonImage(const UIImage& image)
{
    m_rightPicture = replacePicture(m_rightPicture, image);
}

void CommonHeaderView::hiddenLeftArea(bool hidden)
{
    for (UIView* view : std::initializer_list<UIView*>{m_leftPicture, m_leftButton, m_leftArea}) {
        if (view)
            view->setHidden(hidden);
    }
}

void CommonHeaderView::hiddenRightArea(bool hidden)
{
    for (UIView* view : std::initializer_list<UIView*>{m_rightPicture, m_rightButton, m_rightArea}) {
        if (view)
            view->setHidden(hidden);
    }
}

void CommonHeaderView::layoutSubviews()
{
    UIView::layoutSubviews();
    const double width = bounds().width();
    const double height = gNavigationHeaderHeight;
    const double statusBar = gStatusBarOffset;
    m_background->setFrame(QRectF(0, 0, width, bounds().height()));

    const double leftWidth = m_leftButton ? m_leftButton->frame().width() : 0;
    if (m_leftButton) {
        if (m_leftButton->superview() != this)
            addSubview(m_leftButton);
        const QSizeF size = m_leftButton->frame().size();
        m_leftButton->setFrame(QRectF(QPointF(kHeaderButtonMargin, statusBar + (kHeaderBarHeight - size.height()) / 2), size));
        if (m_leftPicture) {
            m_leftPicture->setHidden(m_leftButton->isHidden());
            m_leftPicture->setFrame(QRectF(m_leftButton->frame().topLeft(), kHeaderPictureSize));
            bringSubviewToFront(m_leftPicture);
        }
    }
    m_leftArea->setFrame(QRectF(0, 0, leftWidth + kHeaderButtonMargin, height));

    if (m_rightButton && !m_rightButton->isHidden()) {
        if (m_rightButton->superview() != this)
            addSubview(m_rightButton);
        const QSizeF size = m_rightButton->frame().size();
        const double x = width - kHeaderButtonMargin - size.width();
        m_rightButton->setFrame(QRectF(QPointF(x, statusBar + (kHeaderBarHeight - size.height()) / 2), size));
        m_rightArea->setFrame(QRectF(x, 0, size.width() + kHeaderButtonMargin, height));
        if (m_rightPicture) {
            m_rightPicture->setFrame(QRectF(m_rightButton->frame().topLeft(), kHeaderPictureSize));
            bringSubviewToFront(m_rightPicture);
        }
    }

    m_title->setFrame(QRectF(leftWidth + kHeaderButtonMargin, statusBar, width - 2 * (leftWidth + kHeaderButtonMargin),
                             kHeaderBarHeight));
}

// A tap beside a button acts as a tap on it, unless the button is hidden or transparent.
void CommonHeaderView::handleSingleTap(UIControl* area)
{
    UIButton* button = nullptr;
    if (area->tag() == kLeftAreaTag)
        button = m_leftButton;
    else if (area->tag() == kRightAreaTag)
        button = m_rightButton;
    if (!button || button->isHidden() || button->alpha() == 0)
        return;
    button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
}

// Touches on the buttons (and pictures) go to them, not to the tap areas.
bool CommonHeaderView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    UIView* touched = touch->view();
    if (dynamic_cast<UIButton*>(touched) || dynamic_cast<UIImageView*>(touched))
        return false;
    return !(touched && dynamic_cast<UILabel*>(touched->superview()));
}
