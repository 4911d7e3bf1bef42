#include "square/view/PostGetMoreCommentSubCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kArrowSide = 9;
constexpr qreal kLineHeight = 0.5;
const QColor kBackground(QStringLiteral("#f9f9f9"));
const QColor kLineColor(QStringLiteral("#f1f1f1"));

} // namespace

PostGetMoreCommentSubCell::PostGetMoreCommentSubCell(const QRectF& frame)
    : UIView(frame)
{
    const qreal width = frame.width();
    const qreal height = frame.height();
    m_clickButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_clickButton->setFrame(bounds());
    m_clickButton->setBackgroundColor(kBackground);
    m_clickButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { buttonClicked(); });
    addSubview(m_clickButton);

    // The text ends 40 points right of the row's centre, the arrow after it.
    m_getMoreLabel = new UILabel(QRectF(0, 10, width * 0.5 + 40, 20));
    m_getMoreLabel->setBackgroundColor(Qt::transparent);
    m_getMoreLabel->setTextAlignment(NSTextAlignment::Right);
    m_getMoreLabel->setFont(UIFont::systemFontOfSize(14));
    m_getMoreLabel->setText(kTitle);
    addSubview(m_getMoreLabel);

    m_getMoreImageView = new UIImageView(
        QRectF(m_getMoreLabel->frame().right() + 4, (height - kArrowSide) / 2, kArrowSide, kArrowSide));
    m_getMoreImageView->setImage(UIImage::imageNamed(QStringLiteral("post_more_comment.png")));
    addSubview(m_getMoreImageView);

    for (const qreal y : {0.0, height - kLineHeight}) {
        auto* line = new UIView(QRectF(0, y, width, kLineHeight));
        line->setBackgroundColor(kLineColor);
        addSubview(line);
    }
}

void PostGetMoreCommentSubCell::buttonClicked()
{
    if (jumpToMoreCommentBlock && postInfo)
        jumpToMoreCommentBlock(postInfo, comments);
}
