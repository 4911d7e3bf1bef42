#include "chat/view/ChatContentView.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "richtext/html/LDTextView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIMenuController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"

namespace {

constexpr double kAvatarTop = 10;
constexpr double kAvatarSide = 10;
constexpr double kMergeDot = 13;
constexpr double kMergeLineWidth = 2;
constexpr double kUnreadDot = 8;

UIImage bubbleImage(const QString& name, int leftCap, int topCap)
{
    return UIImage::imageNamed(name).stretchableImageWithLeftCapWidth(leftCap, topCap);
}

} // namespace

double ChatContentView::layoutWidth()
{
    return gScreenWidth > 0 ? gScreenWidth : 320;
}

ChatContentView::ChatContentView(const QRectF& frame)
    : UIView(frame)
{
    initSubViews();
}

ChatContentView::~ChatContentView()
{
    // The recognizers are deleted with their view; they must not call a delegate half gone.
    if (m_tap)
        m_tap->setDelegate(nullptr);
    if (m_longPress)
        m_longPress->setDelegate(nullptr);
}

void ChatContentView::initSubViews()
{
    setUserInteractionEnabled(true);
    setBackgroundColor(Qt::transparent);
    setOpaque(false);

    m_avatarImageView = new CircleAvatarView(QRectF(kAvatarSide, kAvatarTop, kAvatarSize, kAvatarSize));
    m_avatarButton = new UIButton(UIButtonType::Custom, QRectF(0, 0, kAvatarSize, kAvatarSize));
    m_avatarButton->setBackgroundColor(Qt::transparent);
    m_avatarButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { avatarDidClick(); });
    m_avatarImageView->addSubview(m_avatarButton);

    const UIImage line = UIImage::imageNamed(QStringLiteral("chat_merge_line.png"));
    m_mergeCircleView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_merge_circle.png")));
    m_mergeCircleView->setFrame(QRectF(0, kAvatarTop, kMergeDot, kMergeDot));
    m_lineUpCircleView = new UIImageView(line);
    m_lineDownCircleView = new UIImageView(line);
    m_lineDownCircleView->setAutoresizingMask(UIViewAutoresizing(UIViewAutoresizingFlag::FlexibleHeight));
    for (UIImageView* mark : {m_mergeCircleView, m_lineUpCircleView, m_lineDownCircleView})
        mark->setHidden(true);

    m_longPressView = new UIView(QRectF(0, kBubbleTopWithoutName, 0, 0));
    m_longPressView->setBackgroundColor(Qt::transparent);
    m_longPressView->setOpaque(false);
    m_longPressView->setUserInteractionEnabled(true);
    m_contentBackgroundView = new UIImageView();
    m_contentBackgroundView->setAutoresizingMask(
        UIViewAutoresizing(UIViewAutoresizingFlag::FlexibleWidth) | UIViewAutoresizingFlag::FlexibleHeight);
    m_contentBackgroundView->setContentMode(UIViewContentMode::ScaleToFill);
    m_longPressView->addSubview(m_contentBackgroundView);

    m_nameLabel = new UILabel(QRectF(60, kNameTop, 200, 25));
    m_nameLabel->setFont(UIFont::systemFontOfSize(12));
    m_nameLabel->setTextColor(QColor(0x78, 0x78, 0x78));
    m_nameLabel->setBackgroundColor(Qt::transparent);

    m_rotateImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_view_sending_image_view.png")));
    m_resendImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_view_send_failure_icon.png")));
    m_resendButton = new UIButton(UIButtonType::Custom, QRectF(0, 0, kResendSize, kResendSize));
    m_resendButton->setBackgroundColor(Qt::transparent);
    m_resendButton->addSubview(m_resendImageView);
    m_rotateImageView->setHidden(true);
    m_resendButton->setHidden(true);

    m_longPress = new UILongPressGestureRecognizer([this](UIGestureRecognizer* r) { longPressDidTriger(r); });
    m_longPress->setMinimumPressDuration(0.3);
    m_longPress->setAllowableMovement(1);
    m_longPress->setDelegate(this);
    m_tap = new UITapGestureRecognizer([this](UIGestureRecognizer* r) {
        if (r->state() == UIGestureRecognizerState::Recognized)
            handleSingleFingerEvent();
    });
    m_tap->setNumberOfTapsRequired(1);
    m_tap->setNumberOfTouchesRequired(1);
    m_tap->setDelegate(this);
    m_tap->requireGestureRecognizerToFail(m_longPress);
    m_longPressView->addGestureRecognizer(m_longPress);
    m_longPressView->addGestureRecognizer(m_tap);

    m_menuHideObservation = platform::NotificationCenter::defaultCenter().addObserver(
        UIMenuControllerWillHideMenuNotification, [this](const platform::Notification&) { setContentBackgroundHighlighted(false); });

    // Bottom first: marks, avatar, name, bubble, resend button, spinner.
    for (UIView* view : std::initializer_list<UIView*>{m_mergeCircleView, m_lineUpCircleView, m_lineDownCircleView, m_avatarImageView,
                                                       m_nameLabel, m_longPressView, m_resendButton, m_rotateImageView})
        addSubview(view);
}

UIImageView* ChatContentView::unreadView()
{
    if (!m_unreadView) {
        m_unreadView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_view_red_dot.png")));
        m_unreadView->setFrame(QRectF(0, 0, kUnreadDot, kUnreadDot));
        addSubview(m_unreadView);
    }
    return m_unreadView;
}

void ChatContentView::customLayout()
{
    const double width = layoutWidth();
    const bool own = m_contentAlignment != 0;

    const double avatarLeft = own ? width - kAvatarSide - kAvatarSize : kAvatarSide;
    m_avatarImageView->setFrame(QRectF(avatarLeft, kAvatarTop, kAvatarSize, kAvatarSize));
    const double centreX = avatarLeft + kAvatarSize / 2;
    m_mergeCircleView->setFrame(QRectF(centreX - kMergeDot / 2, kAvatarTop, kMergeDot, kMergeDot));
    m_lineUpCircleView->setFrame(QRectF(centreX - kMergeLineWidth / 2, 0, kMergeLineWidth, kAvatarTop));
    const QRectF below = m_lineDownCircleView->frame();
    m_lineDownCircleView->setFrame(QRectF(centreX - kMergeLineWidth / 2, below.y(), kMergeLineWidth, below.height()));

    double bubbleTop = kBubbleTopWithoutName;
    if (m_contentType == 1) {
        m_nameLabel->setHidden(false);
        m_nameLabel->setTextAlignment(own ? NSTextAlignment::Right : NSTextAlignment::Left);
        m_nameLabel->setFrame(QRectF(60, kNameTop, 200, 25));
        bubbleTop = kBubbleTopWithName;
    } else {
        m_nameLabel->setHidden(true);
    }

    const QSizeF bubble = m_longPressView->frame().size();
    const double bubbleLeft = own ? width - kBubbleInset - bubble.width() : kBubbleInset;
    m_longPressView->setFrame(QRectF(QPointF(bubbleLeft, bubbleTop), bubble));
    m_contentBackgroundView->setFrame(QRectF(QPointF(0, 0), bubble));
    if (own) {
        setContentBackgroundImage(bubbleImage(QStringLiteral("chat_send_nor_pic.png"), 14, 23));
        setContentBackgroundHighlightImage(bubbleImage(QStringLiteral("chat_send_press_pic.png"), 14, 23));
    } else {
        setContentBackgroundImage(bubbleImage(QStringLiteral("chat_recive_nor_pic.png"), 20, 22));
        setContentBackgroundHighlightImage(bubbleImage(QStringLiteral("chat_recive_press_pic.png"), 20, 22));
    }

    if (m_unreadView) {
        const double pictureWidth = m_contentBackgroundView->frame().width();
        const double left = own ? width - (pictureWidth + 60) - kUnreadDot : pictureWidth + 60;
        m_unreadView->setFrame(QRectF(left, bubbleTop + 5, kUnreadDot, kUnreadDot));
    }

    // The resend button stands on the bubble's inner side, centred on it.
    const QRectF bubbleFrame = m_longPressView->frame();
    const double resendLeft = own ? bubbleFrame.left() - kResendSize : bubbleFrame.right();
    m_resendButton->setFrame(QRectF(resendLeft, bubbleFrame.center().y() - kResendSize / 2, kResendSize, kResendSize));
    m_resendImageView->setFrame(m_imageInsets.inset(m_resendButton->bounds()));
    m_rotateImageView->setFrame(m_resendButton->convertRectToView(m_resendImageView->frame(), this));
}

void ChatContentView::setContentBackgroundImage(const UIImage& image)
{
    m_contentBackgroundView->setImage(image);
}

void ChatContentView::setContentBackgroundHighlightImage(const UIImage& image)
{
    m_contentBackgroundView->setHighlightedImage(image);
}

void ChatContentView::setContentBackgroundHighlighted(bool highlighted)
{
    m_contentBackgroundView->setHighlighted(highlighted);
}

bool ChatContentView::isContentBackgroundHighlighted() const
{
    return m_contentBackgroundView->isHighlighted();
}

bool ChatContentView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch)
{
    if (recognizer != m_tap || !touch)
        return true;
    for (UIView* view = touch->view(); view && view != this; view = view->superview()) {
        if (dynamic_cast<LDTextView*>(view) || dynamic_cast<UIButton*>(view))
            return false;
    }
    return true;
}

void ChatContentView::setMenuStateAndVisible()
{
    setContentBackgroundHighlighted(false);
    UIMenuController::sharedMenuController().setMenuVisible(false, true);
}

void ChatContentView::avatarDidClick()
{
    setMenuStateAndVisible();
    if (avatarClickAction)
        avatarClickAction();
}

void ChatContentView::handleSingleFingerEvent()
{
    setMenuStateAndVisible();
    if (tapAction)
        tapAction();
}

void ChatContentView::longPressDidTriger(UIGestureRecognizer* recognizer)
{
    if (recognizer->state() == UIGestureRecognizerState::Began && longPressAction)
        longPressAction();
}
