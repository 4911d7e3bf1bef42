#include "news/view/NewsDetailCommentCell.h"

#include "news/view/NewsCommentText.h"

#include "square/model/PostInfo.h"
#include "square/service/LifeSquareCommonAction.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

namespace {

constexpr double kDetailBubbleX = 10;
constexpr double kDetailBubbleY = 36;
// The bubble reaches 15 points past the text; the row 5 past the bubble.
constexpr double kDetailBubblePadding = 15;
constexpr double kDetailRowPadding = 5;
const QString kCommenterPlaceholder = QStringLiteral("photowall_grid_default.png");
const QString kDetailBubbleImage = QStringLiteral("news_comment_bottom.png");

STDocumentPtr documentOfComment(const std::shared_ptr<Comment>& comment)
{
    return comment && comment->commentInfo ? comment->commentInfo->document() : nullptr;
}

} // namespace

NewsDetailCommentCell::~NewsDetailCommentCell()
{
    if (m_documentView)
        m_documentView->setDelegate(nullptr);
}

void NewsDetailCommentCell::initSubViews()
{
    setBackgroundColor(QColor(QStringLiteral("#E5E5E5")));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const double width = contentView()->frame().width();

    m_avatarView = new CircleAvatarView(QRectF(15, 5, 26, 26));
    m_avatarView->setImage(UIImage::imageNamed(kCommenterPlaceholder));
    m_avatarView->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_avatarView, [this] { tapOnAvatarView(); });
    contentView()->addSubview(m_avatarView);

    m_nameLabel = new UILabel(QRectF(46, 5, width - 56, 26));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setTextColor(QColor(QStringLiteral("#141414")));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_nameLabel);

    m_timeLabel = new UILabel(QRectF(46, 5, width - 56, 26));
    m_timeLabel->setBackgroundColor(Qt::transparent);
    m_timeLabel->setTextColor(QColor(QStringLiteral("#828282")));
    m_timeLabel->setFont(UIFont::systemFontOfSize(12));
    m_timeLabel->setTextAlignment(NSTextAlignment::Right);
    contentView()->addSubview(m_timeLabel);

    m_contentImageView = new UIImageView(QRectF(kDetailBubbleX, kDetailBubbleY, width - 2 * kDetailBubbleX, 0));
    m_contentImageView->setImage(UIImage::imageNamed(kDetailBubbleImage).stretchableImageWithLeftCapWidth(0, 10));
    m_contentImageView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_contentImageView);

    m_documentView = new STDocumentView(QRectF(8, 10, 0, 0));
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    m_contentImageView->addSubview(m_documentView);
}

double NewsDetailCommentCell::calculateHeightWithComment(const std::shared_ptr<Comment>& comment)
{
    const STDocumentPtr document = documentOfComment(comment);
    const double textHeight = document ? news_comment_text::layout(*document).height() : 0;
    QRectF bubble = m_contentImageView->frame();
    bubble.setHeight(textHeight + kDetailBubblePadding);
    m_contentImageView->setFrame(bubble);
    return bubble.bottom() + kDetailRowPadding;
}

void NewsDetailCommentCell::drawCellWithComment(const std::shared_ptr<Comment>& comment)
{
    calculateHeightWithComment(comment);
    m_comment = comment;
    const std::shared_ptr<CommentInfo> info = comment ? comment->commentInfo : nullptr;
    const std::shared_ptr<ReplyUserInfo> user = info ? info->user : nullptr;
    setAvatarWithUid(m_avatarView, user ? user->uid : 0, user ? qint64(user->sysavatar) : avatar_with_uid::kUnknownSysAvatar,
                     UIImage::imageNamed(kCommenterPlaceholder));
    m_nameLabel->setText(user ? user->username : QString());
    m_timeLabel->setText(info ? LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(info->time)) : QString());

    const STDocumentPtr document = documentOfComment(comment);
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(m_documentView->frame().topLeft(), document ? document->size() : QSizeF()));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
}

UIView* NewsDetailCommentCell::viewForElement(const STElementPtr& element)
{
    const QPointer<NewsDetailCommentCell> guard(this);
    return news_comment_text::viewForElement(element, [guard](const QString& linkText) {
        if (guard && guard->jumpToUrl)
            guard->jumpToUrl(linkText);
    });
}

void NewsDetailCommentCell::tapOnAvatarView()
{
    if (jumpToUserHome && m_comment && m_comment->commentInfo && m_comment->commentInfo->user)
        jumpToUserHome(m_comment->commentInfo->user->uid);
}
