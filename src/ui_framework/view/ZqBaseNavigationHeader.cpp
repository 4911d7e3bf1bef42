#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kHeaderButtonWidth = 55;
constexpr qreal kRightImageSide = 22;
constexpr qreal kRightImageTop = 13;
constexpr qreal kRightImageRightMargin = 15;
constexpr qreal kLeftImageSide = 21;
constexpr qreal kLeftImageTop = 11;
constexpr qreal kLeftImageLeftMargin = 14;

UIEdgeInsets leftImageInsets(const QSizeF& size)
{
    return {kLeftImageTop, kLeftImageLeftMargin, size.height() - kLeftImageTop - kLeftImageSide,
            size.width() - kLeftImageLeftMargin - kLeftImageSide};
}

} // namespace

ZqBaseNavigationHeader::ZqBaseNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate)
    : UIView(frame)
{
    setHeaderDelegate(delegate);
    // Virtual calls in a constructor stop here: a subclass applies its own background itself.
    if (showsDefaultBackgroundAtOnce())
        ZqBaseNavigationHeader::setupHeaderBackGroundWithDefaultImage();
    else
        backgroundImageView(); // below the buttons and the title, its picture to come
}

ZqBaseNavigationHeader::ZqBaseNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate,
                                               OwnDefaultBackground)
    : UIView(frame)
{
    setHeaderDelegate(delegate);
    backgroundImageView(); // below the buttons and the title, its picture the subclass's
}

bool ZqBaseNavigationHeader::showsDefaultBackgroundAtOnce() const
{
    const ZqCommonNavigationHeaderDelegate* delegate = headerDelegate();
    return !delegate || !delegate->headerPicturesAwaitUncover();
}

void ZqBaseNavigationHeader::showDefaultBackGround()
{
    if (!m_backgroundView || m_backgroundView->image().isNull())
        setupHeaderBackGroundWithDefaultImage();
}

ZqCommonNavigationHeaderDelegate* ZqBaseNavigationHeader::headerDelegate() const
{
    if (m_delegateIsQObject && m_delegateGuard.isNull())
        return nullptr;
    return m_delegate;
}

void ZqBaseNavigationHeader::setHeaderDelegate(ZqCommonNavigationHeaderDelegate* delegate)
{
    m_delegate = delegate;
    auto* object = dynamic_cast<QObject*>(delegate);
    m_delegateIsQObject = object != nullptr;
    m_delegateGuard = object;
}

void ZqBaseNavigationHeader::setupHeaderBackGroundWithDefaultImage()
{
    setupHeaderBackGroundWithImage(ui_framework::detail::skinImageNamed(QStringLiteral("topnav_background.png")));
}

UIImageView* ZqBaseNavigationHeader::backgroundImageView()
{
    if (!m_backgroundView) {
        m_backgroundView = new UIImageView(QRectF(QPointF(), frame().size()));
        m_backgroundView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
        addSubview(m_backgroundView);
    }
    return m_backgroundView;
}

UIImageView* ZqBaseNavigationHeader::setupHeaderBackGroundWithImage(const UIImage& image)
{
    backgroundImageView()->setImage(image);
    return m_backgroundView;
}

UIButton* ZqBaseNavigationHeader::makeHeaderButton()
{
    auto* button = new UIButton(UIButtonType::Custom,
                                QRectF(0, gStatusBarOffset, kHeaderButtonWidth, gNavigationHeaderHeight - gStatusBarOffset));
    button->setBackgroundColor(Qt::transparent);
    return button;
}

UIButton* ZqBaseNavigationHeader::leftHeaderButton()
{
    if (!m_leftButton) {
        m_leftButton = makeHeaderButton();
        // The delegate of this moment receives the taps, as long as it lives.
        ZqCommonNavigationHeaderDelegate* delegate = headerDelegate();
        QPointer<QObject> guard = m_delegateGuard;
        const bool guarded = m_delegateIsQObject;
        m_leftButton->addAction(UIControlEvent::TouchUpInside, [delegate, guard, guarded](UIControl* sender, UIEvent*) {
            if (delegate && (!guarded || guard))
                delegate->leftHeaderButtonClick(static_cast<UIButton*>(sender));
        });
        addSubview(m_leftButton);
    }
    return m_leftButton;
}

UIButton* ZqBaseNavigationHeader::rightHeaderButton()
{
    if (!m_rightButton) {
        m_rightButton = makeHeaderButton();
        QRectF buttonFrame = m_rightButton->frame();
        buttonFrame.moveRight(gScreenWidth);
        m_rightButton->setFrame(buttonFrame);
        ZqCommonNavigationHeaderDelegate* delegate = headerDelegate();
        QPointer<QObject> guard = m_delegateGuard;
        const bool guarded = m_delegateIsQObject;
        m_rightButton->addAction(UIControlEvent::TouchUpInside, [delegate, guard, guarded](UIControl* sender, UIEvent*) {
            if (delegate && (!guarded || guard))
                delegate->rightHeaderButtonClick(static_cast<UIButton*>(sender));
        });
        addSubview(m_rightButton);
    }
    return m_rightButton;
}

UIButton* ZqBaseNavigationHeader::headerButtonBesideRight()
{
    if (!m_besideRightButton) {
        const qreal rightEdge = rightHeaderButton()->frame().left();
        m_besideRightButton = makeHeaderButton();
        QRectF buttonFrame = m_besideRightButton->frame();
        buttonFrame.moveRight(rightEdge);
        m_besideRightButton->setFrame(buttonFrame);
        addSubview(m_besideRightButton);
    }
    return m_besideRightButton;
}

UILabel* ZqBaseNavigationHeader::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new UILabel(QRectF(0, 0, 150, 44));
        m_titleLabel->setCenter(QPointF(frame().width() / 2, gStatusBarOffset + 22));
        m_titleLabel->setBackgroundColor(Qt::transparent);
        m_titleLabel->setTextColor(QColor(19, 19, 19));
        m_titleLabel->setFont(UIFont::systemFontOfSize(18));
        m_titleLabel->setAdjustsFontSizeToFitWidth(true);
        m_titleLabel->setTextAlignment(NSTextAlignment::Center);
        if (!gIsIOS7OrLater) {
            m_titleLabel->setShadowColor(Qt::black);
            m_titleLabel->setShadowOffset(QSizeF(0, 0.2));
        }
        addSubview(m_titleLabel);
    }
    return m_titleLabel;
}

void ZqBaseNavigationHeader::setRightImageInsets(UIButton* button)
{
    const QSizeF size = button->frame().size();
    button->setImageEdgeInsets({kRightImageTop, size.width() - kRightImageRightMargin - kRightImageSide,
                                size.height() - kRightImageTop - kRightImageSide, kRightImageRightMargin});
}

UIButton* ZqBaseNavigationHeader::setupRightButtonNormalStateImage(const UIImage& normal, const UIImage& highlighted)
{
    UIButton* button = rightHeaderButton();
    button->setImage(normal, UIControlStateFlag::Normal);
    button->setImage(highlighted, UIControlStateFlag::Highlighted);
    setRightImageInsets(button);
    return button;
}

UIButton* ZqBaseNavigationHeader::setupRightButtonNormalStateImageWithHighlightedBackground(
    const UIImage& normal, const UIImage& highlightedBackground)
{
    UIButton* button = rightHeaderButton();
    button->setImage(normal, UIControlStateFlag::Normal);
    button->setBackgroundImage(highlightedBackground, UIControlStateFlag::Highlighted);
    setRightImageInsets(button);
    return button;
}

namespace {

void placeBesideRightImage(UIButton* button)
{
    const QSizeF size = button->frame().size();
    button->setImageEdgeInsets({kRightImageTop, size.width() - kRightImageSide,
                                size.height() - kRightImageTop - kRightImageSide, 0});
}

void connectBesideRightAction(UIButton* button, std::function<void(UIButton*)> action)
{
    if (!action)
        return;
    button->addAction(UIControlEvent::TouchUpInside, [action = std::move(action)](UIControl* sender, UIEvent*) {
        action(static_cast<UIButton*>(sender));
    });
}

} // namespace

UIButton* ZqBaseNavigationHeader::setupButtonBesideRightButton(const UIImage& normal, const UIImage& highlighted,
                                                               std::function<void(UIButton*)> action)
{
    UIButton* button = headerButtonBesideRight();
    button->setImage(normal, UIControlStateFlag::Normal);
    button->setImage(highlighted, UIControlStateFlag::Highlighted);
    placeBesideRightImage(button);
    connectBesideRightAction(button, std::move(action));
    return button;
}

UIButton* ZqBaseNavigationHeader::setupButtonBesideRightButtonWithHighlightedBackground(
    const UIImage& normal, const UIImage& highlightedBackground, std::function<void(UIButton*)> action)
{
    UIButton* button = headerButtonBesideRight();
    button->setImage(normal, UIControlStateFlag::Normal);
    button->setBackgroundImage(highlightedBackground, UIControlStateFlag::Highlighted);
    placeBesideRightImage(button);
    connectBesideRightAction(button, std::move(action));
    return button;
}

UIButton* ZqBaseNavigationHeader::setupLeftButtonWithDefaultImage()
{
    return setupLeftButtonNormalStateImage(ui_framework::detail::skinImageNamed(QStringLiteral("topnav_back_normal.png")),
                                           ui_framework::detail::skinImageNamed(QStringLiteral("topnav_back_highlight.png")));
}

UIButton* ZqBaseNavigationHeader::setupLeftButtonNormalStateImage(const UIImage& normal, const UIImage& highlighted)
{
    UIButton* button = leftHeaderButton();
    button->setImage(normal, UIControlStateFlag::Normal);
    button->setImage(highlighted, UIControlStateFlag::Highlighted);
    button->setImageEdgeInsets(leftImageInsets(button->frame().size()));
    return button;
}

UIButton* ZqBaseNavigationHeader::setupLeftButtonNormalStateImageWithHighlightedBackground(
    const UIImage& normal, const UIImage& highlightedBackground)
{
    UIButton* button = leftHeaderButton();
    button->setImage(normal, UIControlStateFlag::Normal);
    button->setBackgroundImage(highlightedBackground, UIControlStateFlag::Highlighted);
    button->setImageEdgeInsets(leftImageInsets(button->frame().size()));
    return button;
}

void ZqBaseNavigationHeader::setupTitle(const QString& title)
{
    titleLabel()->setText(title);
}
