#include "news/view/NewsCommentCell.h"

#include "news/view/NewsCommentText.h"

#include "square/model/PostInfo.h"
#include "square/service/LifeSquareCommonAction.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "platform/Bundle.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>
#include <QPointer>

#include <cmath>

namespace {

// The first row starts below the section title (15) and 5 more; the others 5 from the top.
constexpr double kFirstRowTop = 20;
constexpr double kRowTop = 5;
constexpr double kCommenterSide = 26;
constexpr double kBubbleGap = 4;        // between the avatar and the bubble
constexpr double kBubbleTextPadding = 13;
constexpr double kRowBottomPadding = 4;
const QString kCommentBubbleImage = QStringLiteral("news_comment_bottom.png");

double topOfRow(const NSIndexPath& indexPath)
{
    return indexPath.row() == 0 ? kFirstRowTop : kRowTop;
}

double textHeightOf(const std::shared_ptr<CommentInfo>& commentInfo)
{
    const STDocumentPtr document = commentInfo ? commentInfo->document() : nullptr;
    return document ? news_comment_text::layout(*document).height() : 0;
}

double textWidthIn(const UILabel* label, const QString& text)
{
    return std::ceil(QFontMetricsF(label->font()).horizontalAdvance(text));
}

} // namespace

NewsCommentCell::~NewsCommentCell()
{
    if (m_documentView)
        m_documentView->setDelegate(nullptr);
}

double NewsCommentCell::cellHeightForCommentCell(const std::shared_ptr<CommentInfo>& commentInfo, const NSIndexPath& indexPath)
{
    return topOfRow(indexPath) + kCommenterSide + kBubbleGap + kBubbleTextPadding + textHeightOf(commentInfo)
           + kRowBottomPadding;
}

void NewsCommentCell::initSubViews()
{
    setBackgroundColor(QColor(QStringLiteral("#F5F5F5")));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const double width = contentView()->frame().width();

    m_commentLabel = new UILabel(QRectF(15, 0, 30, 15));
    m_commentLabel->setText(platform::localizedString(QStringLiteral("NewsCommentViewController_cell_label_title_Comment")));
    m_commentLabel->setFont(UIFont::systemFontOfSize(15));
    m_commentLabel->setTextColor(QColor(QStringLiteral("#6D6D6D")));
    m_commentLabel->setBackgroundColor(Qt::transparent);
    m_commentLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_commentLabel);

    m_lineView = new UIView(QRectF(55, 7, width - 63, 1));
    m_lineView->setBackgroundColor(QColor(QStringLiteral("#D2D1D1")));
    contentView()->addSubview(m_lineView);

    m_avatarImageView = new CircleAvatarView(QRectF(15, kRowTop, kCommenterSide, kCommenterSide));
    m_avatarImageView->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_avatarImageView, [this] { onFaceImageClick(); });
    contentView()->addSubview(m_avatarImageView);

    m_nameLabel = new UILabel(QRectF());
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setTextColor(QColor(QStringLiteral("#141414")));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_nameLabel);

    m_timeLabel = new UILabel(QRectF());
    m_timeLabel->setFont(UIFont::systemFontOfSize(10));
    m_timeLabel->setTextColor(QColor(QStringLiteral("#828282")));
    m_timeLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_timeLabel);

    m_commentBackgroudView = new UIImageView(QRectF());
    m_commentBackgroudView->setImage(UIImage::imageNamed(kCommentBubbleImage).stretchableImageWithLeftCapWidth(0, 20));
    m_commentBackgroudView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_commentBackgroudView);

    m_documentView = new STDocumentView(QRectF(10, 10, 0, 0));
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    m_commentBackgroudView->addSubview(m_documentView);
}

void NewsCommentCell::drawCellWithData(const std::shared_ptr<CommentInfo>& commentInfo, const NSIndexPath& indexPath)
{
    m_commentInfo = commentInfo;
    const double top = topOfRow(indexPath);
    drawHeader(indexPath.row() == 0);
    drawPersonInfo(top);
    drawContentPart(top);
}

void NewsCommentCell::drawHeader(bool firstRow)
{
    m_commentLabel->setHidden(!firstRow);
}

void NewsCommentCell::drawPersonInfo(double top)
{
    const std::shared_ptr<ReplyUserInfo> user = m_commentInfo ? m_commentInfo->user : nullptr;
    m_avatarImageView->setFrame(QRectF(15, top, kCommenterSide, kCommenterSide));
    setAvatarWithUid(m_avatarImageView, user ? user->uid : 0,
                     user ? qint64(user->sysavatar) : avatar_with_uid::kUnknownSysAvatar);

    const QString name = user ? user->username : QString();
    m_nameLabel->setText(name);
    m_nameLabel->setFrame(QRectF(m_avatarImageView->frame().right() + 6, top + 4, textWidthIn(m_nameLabel, name), 16));

    const QString time = m_commentInfo ? LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(m_commentInfo->time))
                                       : QString();
    m_timeLabel->setText(time);
    const double timeWidth = textWidthIn(m_timeLabel, time);
    m_timeLabel->setFrame(QRectF(contentView()->frame().width() - 10 - timeWidth, top + 4, timeWidth, 12));
}

void NewsCommentCell::drawContentPart(double top)
{
    const STDocumentPtr document = m_commentInfo ? m_commentInfo->document() : nullptr;
    const QSizeF size = document ? news_comment_text::layout(*document) : QSizeF();
    m_commentBackgroudView->setFrame(QRectF(10, top + kCommenterSide + kBubbleGap, contentView()->frame().width() - 20,
                                            size.height() + kBubbleTextPadding));
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(QPointF(10, 10), size));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
}

UIView* NewsCommentCell::viewForElement(const STElementPtr& element)
{
    const QPointer<NewsCommentCell> guard(this);
    return news_comment_text::viewForElement(element, [guard](const QString& linkText) {
        if (guard && guard->jumpToUrl)
            guard->jumpToUrl(linkText);
    });
}

void NewsCommentCell::onFaceImageClick()
{
    const quint64 uid = m_commentInfo && m_commentInfo->user ? m_commentInfo->user->uid : 0;
    if (jumpToUserHome && uid != 0)
        jumpToUserHome(uid);
}
