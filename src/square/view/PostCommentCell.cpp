#include "square/view/PostCommentCell.h"

#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/core/ReplyUserInfo.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/PostElementViews.h"
#include "square/view/detail/PostPictureRecords.h"
#include "square/view/PostReplyCell.h"

#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STElementAttribute.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kCommentPictureSide = 70;
constexpr qreal kCommentPictureMargin = 5;
constexpr qreal kCommentPictureGridWidth = 220;
constexpr qreal kCommentLayoutHeight = 8000;
constexpr qreal kCommentTextGap = 6;
constexpr qreal kCommentBottomMargin = 15;
constexpr qreal kCommentNameY = 10;
constexpr qreal kCommentReplyButtonWidth = 34;

qreal commentTextWidth(const QString& text, qreal fontSize)
{
    return std::ceil(QFontMetricsF(UIFont::systemFontOfSize(fontSize)).horizontalAdvance(text));
}

quint64 commentViewerUid()
{
    const auto user = UserInterface::singleton();
    return user ? user->curUserUid() : 0;
}

UILabel* commentGreyLabel()
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(10));
    label->setTextColor(QColor(QStringLiteral("#A3A3A3")));
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

double commentGridHeight(const QVariantList& pictures)
{
    return MultiPicView::calMultiPicViewHeightWithImageList(pictures, false, false, 0, kCommentPictureSide, kCommentPictureMargin);
}

} // namespace

PostCommentCell::~PostCommentCell()
{
    // The reply table is a child of this cell; it must not call back into a half-destroyed one.
    if (m_replyTableView) {
        m_replyTableView->setDataSource(nullptr);
        m_replyTableView->setDelegate(static_cast<UITableViewDelegate*>(nullptr));
    }
}

void PostCommentCell::initSubViews()
{
    PostBaseCell::initSubViews();
    const qreal width = frame().width();
    faceImageView()->setFrame(QRectF(23, 8, 25, 25));

    m_lineView = new UIView(QRectF(0, 0, width, 1));
    m_lineView->setBackgroundColor(QColor(QStringLiteral("#CFCDCE")));
    addSubview(m_lineView);

    m_floorLabel = commentGreyLabel();
    addSubview(m_floorLabel);
    m_commentTimeLabel = commentGreyLabel();
    addSubview(m_commentTimeLabel);

    m_deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_deleteButton->setFrame(QRectF(frame().right() - 20 - 24 - 15 - 14, 5, 24, 30));
    m_deleteButton->setImage(UIImage::imageNamed(QStringLiteral("post_cell_delete_normal.png")), UIControlStateFlag::Normal);
    m_deleteButton->setImage(UIImage::imageNamed(QStringLiteral("post_cell_delete_selected.png")), UIControlStateFlag::Highlighted);
    m_deleteButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickDeleteButton(); });
    addSubview(m_deleteButton);

    m_replyButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_replyButton->setFrame(QRectF(frame().right() - 20 - 24, 5, kCommentReplyButtonWidth, 30));
    m_replyButton->setImage(UIImage::imageNamed(QStringLiteral("post_cell_comment.png")), UIControlStateFlag::Normal);
    m_replyButton->setImage(UIImage::imageNamed(QStringLiteral("post_comment_select.png")), UIControlStateFlag::Highlighted);
    m_replyButton->setTitleColor(QColor(QStringLiteral("#A3A3A3")), UIControlStateFlag::Normal);
    m_replyButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_replyButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickReplyButton(); });
    addSubview(m_replyButton);

    m_commentPictureView = new MultiPicView(QRectF());
    m_commentPictureView->setBackgroundColor(Qt::transparent);
    m_commentPictureView->setClipsToBounds(true);
    m_commentPictureView->setDelegate(this);
    m_commentPictureView->setPicWidth(kCommentPictureSide);
    m_commentPictureView->setPicMargin(kCommentPictureMargin);
    addSubview(m_commentPictureView);

    m_replyTableView = new UITableView(QRectF(), UITableViewStyle::Plain);
    m_replyTableView->setBackgroundColor(Qt::transparent);
    m_replyTableView->setDataSource(this);
    m_replyTableView->setDelegate(static_cast<UITableViewDelegate*>(this));
    m_replyTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_replyTableView->setScrollEnabled(false);
    addSubview(m_replyTableView);

    m_moreReplylabel = new UILabel(QRectF());
    m_moreReplylabel->setFont(UIFont::systemFontOfSize(14));
    m_moreReplylabel->setTextColor(Qt::blue);
    m_moreReplylabel->setBackgroundColor(Qt::transparent);
    m_moreReplylabel->setTextAlignment(NSTextAlignment::Right);
    m_moreReplylabel->setHidden(true);
    m_moreReplylabel->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_moreReplylabel, [this] { moreReply(); });
    addSubview(m_moreReplylabel);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    addSubview(m_documentView);
}

QSizeF PostCommentCell::layoutDocument(const CommentInfo& comment)
{
    const STDocumentPtr& document = comment.document();
    if (!document)
        return {};
    if (!document->builder()) {
        auto attribute = std::make_shared<STElementAttribute>();
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(14);
        attribute->font = font;
        attribute->textColor = QColor(QStringLiteral("#121212"));
        attribute->lineBreakMode = STLineBreakMode::CharWrap;
        attribute->maximunLineSpacing = 6;
        attribute->minimunLineSpacing = 6;
        document->setAttribute(attribute);
        document->setBuilder(
            std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(gScreenWidth - 53 - 20, kCommentLayoutHeight)));
    }
    // The builder's width never changes, so a laid-out document is kept as it is.
    if (!document->frame())
        document->build();
    return document->size();
}

int PostCommentCell::shownReplyCount(const CommentWithRecentReply& comment)
{
    const qint64 byTotal = std::min<qint64>(qint64(comment.replyTotal), kShownReplies);
    return int(std::min<qint64>(byTotal, comment.replies.size()));
}

double PostCommentCell::calcuteVerticalPicturesViewHeight(const std::shared_ptr<CommentWithRecentReply>& comment)
{
    if (!comment || !comment->commentInfo || !comment->commentInfo->imageURLs || comment->commentInfo->imageURLs->isEmpty())
        return 0;
    return commentGridHeight(imageUrlsToWeiboV2Images(*comment->commentInfo->imageURLs)) + kCommentTextGap;
}

QVariantList PostCommentCell::imageUrlsToWeiboV2Images(const QStringList& urls)
{
    return post_picture_records::squarePictures(urls, kCommentPictureSide);
}

double PostCommentCell::cellHeightForPostCell(const std::shared_ptr<CommentWithRecentReply>& comment,
                                              const std::shared_ptr<PostInfo>& post)
{
    if (!comment || !comment->commentInfo)
        return 0;
    const double text = layoutDocument(*comment->commentInfo).height();
    const double pictures = calcuteVerticalPicturesViewHeight(comment);
    const int shown = shownReplyCount(*comment);
    double replies = 0;
    for (int i = 0; i < shown; ++i)
        replies += PostReplyCell::cellHeightForReplyCell(comment->replies.at(i), post);
    if (shown > 0)
        replies += kReplyHeaderHeight;
    const double more = comment->replyTotal != 0 && comment->replyTotal != quint64(shown) ? kMoreLabelRoom : 0;
    return text + kCommentTextGap + 43 + pictures + replies + more + kCommentBottomMargin;
}

bool PostCommentCell::canDeleteComment(const CommentInfo& comment, const PostInfo* post)
{
    const quint64 me = commentViewerUid();
    if (me == 0)
        return false;
    if (comment.user && comment.user->uid == me)
        return true;
    if (post && post->user && post->user->uid == me)
        return true;
    return post && post->scope && (post->scope->role == 3 || post->scope->role == 2);
}

double PostCommentCell::drawCellWithData(const std::shared_ptr<CommentWithRecentReply>& comment)
{
    setBackgroundColor(QColor(QStringLiteral("#F3F1F2")));
    m_commentWithReply = comment;
    m_commentInfo = comment ? comment->commentInfo : nullptr;
    m_replyArray = comment ? comment->replies : QList<std::shared_ptr<ReplyInfo>>();
    resetSubViewFrame();
    double y = drawPersonInfoPart();
    y = drawContentPart(y);
    y = drawVerticalMultiPicture(y);
    return drawReplyContentComponent(y);
}

void PostCommentCell::resetSubViewFrame()
{
    m_commentPictureView->setFrame(QRectF());
    m_replyTableView->setFrame(QRectF());
    m_documentView->setFrame(QRectF());
    m_moreReplylabel->setFrame(QRectF());
    m_moreReplylabel->setHidden(true);
}

double PostCommentCell::drawPersonInfoPart()
{
    m_deleteButton->setHidden(true);
    const std::shared_ptr<ReplyUserInfo> author = m_commentInfo ? m_commentInfo->user : nullptr;
    setAvatarWithUid(faceImageView(), author ? author->uid : 0,
                     author ? qint64(author->sysavatar) : avatar_with_uid::kUnknownSysAvatar);

    // The buttons first take their places for this width, so every draw limits the name alike.
    const qreal width = frame().width();
    const quint64 total = m_commentWithReply ? m_commentWithReply->replyTotal : 0;
    m_replyButton->setTitle(total != 0 ? platform::format("%lu", total) : QString(), UIControlStateFlag::Normal);
    m_replyButton->setFrame(QRectF(width - 20 - kCommentReplyButtonWidth, 5, kCommentReplyButtonWidth, 30));
    QRectF deleteFrame = m_deleteButton->frame();
    deleteFrame.moveRight(m_replyButton->frame().left() - 5);
    m_deleteButton->setFrame(deleteFrame);

    const bool byPostAuthor = author && postInfo && postInfo->user && author->uid == postInfo->user->uid;
    UILabel* name = nameLabel();
    name->setText(author ? author->username : QString());
    const qreal limit = m_deleteButton->frame().left() - (byPostAuthor ? 39 : 3) - faceImageView()->frame().right() - 5;
    name->setFrame(QRectF(faceImageView()->frame().right() + 5, kCommentNameY, std::min(commentTextWidth(name->text(), 15), limit), 15));

    landlord()->setText(platform::localizedString(QStringLiteral("PostDetailViewController_label_title_Landlord")));
    if (byPostAuthor) {
        landlord()->setFrame(QRectF(name->frame().right() + 3, kCommentNameY, 33, 15));
        landlord()->setHidden(false);
    } else {
        landlord()->setFrame(QRectF(name->frame().right() + 3, kCommentNameY, 0, 15));
        landlord()->setHidden(true);
    }

    m_floorLabel->setText(platform::format("第%zd楼", intFloor));
    m_floorLabel->setFrame(QRectF(name->frame().left(), name->frame().bottom() + 6, commentTextWidth(m_floorLabel->text(), 10), 12));
    m_commentTimeLabel->setText(
        m_commentInfo ? LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(m_commentInfo->time)) : QString());
    m_commentTimeLabel->setFrame(QRectF(m_floorLabel->frame().right() + 5, m_floorLabel->frame().top(),
                                        commentTextWidth(m_commentTimeLabel->text(), 10), 12));

    m_deleteButton->setHidden(!(m_commentInfo && canDeleteComment(*m_commentInfo, postInfo.get())));
    return m_floorLabel->frame().bottom() + 6;
}

double PostCommentCell::drawContentPart(double y)
{
    const STDocumentPtr document = m_commentInfo ? m_commentInfo->document() : nullptr;
    const QSizeF size = m_commentInfo ? layoutDocument(*m_commentInfo) : QSizeF();
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(m_floorLabel->frame().left(), y, size.width(), size.height()));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
    return size.height() > 0 ? y + size.height() + kCommentTextGap : y;
}

double PostCommentCell::drawVerticalMultiPicture(double y)
{
    const QVariantList pictures = m_commentInfo && m_commentInfo->imageURLs ? imageUrlsToWeiboV2Images(*m_commentInfo->imageURLs)
                                                                            : QVariantList();
    m_commentPictureView->drawMuitiPivViewWithImageList(pictures, false, false, 0);
    if (pictures.isEmpty())
        return y;
    y += kCommentTextGap;
    const double height = commentGridHeight(pictures);
    m_commentPictureView->setFrame(QRectF(m_documentView->frame().left(), y, kCommentPictureGridWidth, height));
    return y + height;
}

double PostCommentCell::drawReplyContentComponent(double y)
{
    const qreal width = frame().width();
    const int shown = m_commentWithReply ? shownReplyCount(*m_commentWithReply) : 0;
    double tableHeight = 0;
    if (shown >= 1) {
        tableHeight = kReplyHeaderHeight;
        for (int i = 0; i < shown; ++i)
            tableHeight += PostReplyCell::cellHeightForReplyCell(m_replyArray.at(i), postInfo);
    }
    m_replyTableView->setFrame(QRectF(0, y, width, tableHeight));
    y += tableHeight;
    const quint64 total = m_commentWithReply ? m_commentWithReply->replyTotal : 0;
    if (total > quint64(shown)) {
        y += kCommentTextGap;
        m_moreReplylabel->setText(platform::format("更多%tu条评论", total - quint64(shown)));
        m_moreReplylabel->setFrame(QRectF(10, y, width - 20, 20));
        m_moreReplylabel->setHidden(false);
        y += 20;
    }
    m_replyTableView->reloadData();
    return y;
}

int PostCommentCell::numberOfRowsInSection(UITableView*, int)
{
    return m_commentWithReply ? shownReplyCount(*m_commentWithReply) : 0;
}

qreal PostCommentCell::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.row() < 0 || indexPath.row() >= m_replyArray.size())
        return 0;
    return PostReplyCell::cellHeightForReplyCell(m_replyArray.at(indexPath.row()), postInfo);
}

qreal PostCommentCell::heightForHeaderInSection(UITableView* tableView, int section)
{
    return numberOfRowsInSection(tableView, section) > 0 ? kReplyHeaderHeight : 0;
}

UIView* PostCommentCell::viewForHeaderInSection(UITableView* tableView, int)
{
    auto* header = new UIView(QRectF(0, 0, frame().width(), kReplyHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    const qreal left = m_documentView->frame().left() > 0 ? m_documentView->frame().left() : m_floorLabel->frame().left();
    auto* line = new UIView(QRectF(left, 10, tableView->frame().width() - left - 10, 1));
    line->setBackgroundColor(QColor(QStringLiteral("#D2D1D1")));
    header->addSubview(line);
    return header;
}

UITableViewCell* PostCommentCell::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<PostReplyCell*>(tableView->dequeueReusableCellWithIdentifier(kReplyReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<PostReplyCell>(UITableViewCellStyle::Default, kReplyReuseIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        cell->contentView()->setBackgroundColor(Qt::transparent);
        const QPointer<PostCommentCell> guard(this);
        cell->jumpToUserHome = [guard](quint64 uid) {
            if (guard && guard->m_delegate)
                guard->m_delegate->atFriendButtonDidClick(guard, uid);
        };
        cell->deleteReply = [guard](quint64 replyId, quint64 commentId) {
            if (guard && guard->m_delegate)
                guard->m_delegate->deleteReply(replyId, commentId);
        };
        cell->jumpToUrl = [guard](const QString& link) {
            if (guard && guard->jumpToUrl)
                guard->jumpToUrl(link);
        };
    }
    const std::shared_ptr<ReplyInfo> reply
        = indexPath.row() >= 0 && indexPath.row() < m_replyArray.size() ? m_replyArray.at(indexPath.row()) : nullptr;
    cell->setPostInfo(postInfo);
    cell->setReplyInfo(reply);
    cell->setCommenInfo(m_commentInfo);
    cell->drawCellWithData(reply);
    return cell;
}

void PostCommentCell::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (m_delegate && indexPath.row() >= 0 && indexPath.row() < m_replyArray.size())
        m_delegate->commitReply(m_replyArray.at(indexPath.row()));
}

UIView* PostCommentCell::viewForElement(const STElementPtr& element)
{
    const QPointer<PostCommentCell> guard(this);
    post_element_views::Taps taps;
    taps.mention = [guard](quint64 uid) {
        if (guard && guard->m_delegate)
            guard->m_delegate->atFriendButtonDidClick(guard, uid);
    };
    taps.link = [guard](const QString& link) {
        if (guard && guard->jumpToUrl)
            guard->jumpToUrl(link);
    };
    return post_element_views::viewForElement(element, taps, post_element_views::Pictures::None);
}

void PostCommentCell::multiPicView(MultiPicView* view, qsizetype index)
{
    if (jumpToLookPicBlock)
        jumpToLookPicBlock(view->imageList(), index);
}

void PostCommentCell::onClickDeleteButton()
{
    if (m_delegate)
        m_delegate->deleteComment(this);
}

void PostCommentCell::onClickReplyButton()
{
    if (m_delegate)
        m_delegate->replyComment(this);
}

void PostCommentCell::moreReply()
{
    if (m_delegate)
        m_delegate->moreReply(this);
}

void PostCommentCell::jumpToUserHomeHandler()
{
    const quint64 uid = m_commentInfo && m_commentInfo->user ? m_commentInfo->user->uid : 0;
    if (jumpToUserHome && uid != 0)
        jumpToUserHome(uid);
}
