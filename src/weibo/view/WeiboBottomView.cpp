#include "weibo/view/WeiboBottomView.h"

#include "weibo/view/WeiboBottomButton.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr double kBarButtonWidth = 92;
constexpr double kBarButtonHeight = 32;
constexpr double kBarButtonTop = 6;
const QColor kHighlightedTitle(255, 160, 31);

std::function<QColor()>& titleColorSource()
{
    static std::function<QColor()> source;
    return source;
}

} // namespace

QColor WeiboBottomView::titleColor()
{
    if (const auto& source = titleColorSource())
        return source();
    return QColor(233, 238, 244);
}

void WeiboBottomView::setTitleColorSource(std::function<QColor()> source)
{
    titleColorSource() = std::move(source);
}

WeiboBottomView::WeiboBottomView(const QRectF& frame)
    : UIView(frame)
{
    auto* strip = new UIImageView(QRectF(0, 0, 320, kHeight));
    strip->setBackgroundColor(QColor(241, 241, 241));
    addSubview(strip);

    m_forwardBtn = addButton(10, QStringLiteral("转发"), &WeiboBottomView::forwardButtonUpInsideAction);
    m_forwardBtn->setImage(UIImage::imageNamed(QStringLiteral("FriendCircle_Forward.png")), UIControlStateFlag::Normal);
    m_forwardBtn->setImage(UIImage::imageNamed(QStringLiteral("FriendCircle_Forward_select.png")), UIControlStateFlag::Highlighted);
    m_forwardBtn->setImageEdgeInsets({0, 10, 0, 0});

    m_commentBtn = addButton(113, QStringLiteral("评论"), &WeiboBottomView::commentButtonUpInsideAction);
    m_commentBtn->setImage(UIImage::imageNamed(QStringLiteral("FriendCircle_comment.png")), UIControlStateFlag::Normal);
    m_commentBtn->setImage(UIImage::imageNamed(QStringLiteral("FriendCircle_comment_select.png")), UIControlStateFlag::Highlighted);

    m_praiseBtn = addButton(216, QStringLiteral("赞"), &WeiboBottomView::praiseButtonUpInsideAction);
    setPraised(false);
    m_praiseBtn->setTitleEdgeInsets({0, -10, 0, 0});
}

WeiboBottomButton* WeiboBottomView::addButton(double x, const QString& title, void (WeiboBottomView::*action)())
{
    auto* button = new WeiboBottomButton(UIButtonType::Custom, QRectF(x, kBarButtonTop, kBarButtonWidth, kBarButtonHeight));
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("card_bottom_btn_normal.png")), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("card_bottom_btn_touch.png")), UIControlStateFlag::Highlighted);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    button->setTitleColor(titleColor(), UIControlStateFlag::Normal);
    button->setTitleColor(kHighlightedTitle, UIControlStateFlag::Highlighted);
    button->addAction(UIControlEvent::TouchUpInside, [this, action](UIControl*, UIEvent*) { (this->*action)(); });
    addSubview(button);
    return button;
}

void WeiboBottomView::setPraised(bool praised)
{
    const QString name = praised ? QStringLiteral("FriendCircle_praise_select.png") : QStringLiteral("FriendCircle_praise.png");
    m_praiseBtn->setImage(UIImage::imageNamed(name), UIControlStateFlag::Normal);
}

void WeiboBottomView::setPraisedButtonState(bool enabled)
{
    m_praiseBtn->setEnabled(enabled);
}

void WeiboBottomView::forwardButtonUpInsideAction()
{
    if (clickForwardButton)
        clickForwardButton();
}

void WeiboBottomView::commentButtonUpInsideAction()
{
    if (clickCommentButton)
        clickCommentButton();
}

void WeiboBottomView::praiseButtonUpInsideAction()
{
    if (clickPraiseButton)
        clickPraiseButton();
}
