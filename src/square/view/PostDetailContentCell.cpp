#include "square/view/PostDetailContentCell.h"

#include "square/model/PostInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/PostDocumentLayout.h"
#include "square/view/PostElementViews.h"
#include "square/view/detail/PostPictureRecords.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kContentAvatarX = 18;
constexpr qreal kContentAvatarY = 12;
constexpr qreal kContentAvatarSide = 40;
constexpr qreal kContentNameY = 18;
constexpr qreal kContentNameHeight = 14;
constexpr qreal kContentHeaderHeight = 52;
constexpr qreal kContentTextTop = 12;
constexpr qreal kContentTextGap = 6;
constexpr qreal kContentGridTop = 8;
// Header, the text's top margin and the bottom margin.
constexpr qreal kContentFixedHeight = kContentTextTop + kContentHeaderHeight + 20;

} // namespace

void PostDetailContentCell::initSubViews()
{
    PostBaseCell::initSubViews();
    const qreal width = frame().width();

    m_lineView = new UIView(QRectF(0, 0, width, 1));
    m_lineView->setBackgroundColor(QColor(QStringLiteral("#D6D6D6")));
    addSubview(m_lineView);

    faceImageView()->setFrame(QRectF(kContentAvatarX, kContentAvatarY, kContentAvatarSide, kContentAvatarSide));

    m_multiPicView = new MultiPicView(QRectF());
    m_multiPicView->setBackgroundColor(Qt::transparent);
    m_multiPicView->setDelegate(this);
    m_multiPicView->setPicWidth(kPictureSide);
    m_multiPicView->setPicMargin(kPictureMargin);
    addSubview(m_multiPicView);

    typeOfPosts()->setFrame(QRectF(frame().right() - 43, 15, 43, 20));
    typeOfPosts()->layer()->setCornerRadius(3);
    typeOfPosts()->setClipsToBounds(true);
    typeOfPosts()->setText(platform::localizedString(QStringLiteral("PostDetailViewController_label_title_Top")));

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    addSubview(m_documentView);

    m_commentButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_commentButton->setFrame(QRectF(contentView()->frame().width() - 40, 14, 25, 25));
    m_commentButton->setImageEdgeInsets(UIEdgeInsets{2, 2, 2, 2});
    m_commentButton->setImage(UIImage::imageNamed(QStringLiteral("post_cell_comment.png")), UIControlStateFlag::Normal);
    m_commentButton->setBackgroundColor(Qt::transparent);
    m_commentButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickCommentButton(); });
    contentView()->addSubview(m_commentButton);
}

double PostDetailContentCell::pictureGridHeight(const QVariantList& pictures)
{
    return MultiPicView::calMultiPicViewHeightWithImageList(pictures, false, true, kTextWidth, kPictureSide, kPictureMargin);
}

double PostDetailContentCell::cellHeightForPostCell(const std::shared_ptr<PostInfo>& post)
{
    if (!post)
        return 0;
    const STDocumentPtr& document = post->document();
    const double textHeight = document ? post_document::layout(*document, kTextWidth, 0).height() : 0;
    double height = textHeight + kContentFixedHeight;
    if (!post->imageURLs.isEmpty())
        height += pictureGridHeight(imageUrlsToWeiboV2Images(post->imageURLs)) + kContentGridTop;
    return height;
}

double PostDetailContentCell::cellHeightForPostCell(const QVariant& data)
{
    return cellHeightForPostCell(data.value<std::shared_ptr<PostInfo>>());
}

QVariantList PostDetailContentCell::imageUrlsToWeiboV2Images(const QStringList& urls)
{
    return post_picture_records::squarePictures(urls, kPictureSide);
}

double PostDetailContentCell::drawCellWithData(const QVariant& data)
{
    return drawCellWithPost(data.value<std::shared_ptr<PostInfo>>());
}

double PostDetailContentCell::drawCellWithPost(const std::shared_ptr<PostInfo>& post)
{
    m_postInfo = post;
    double y = drawPersonInfoPart();
    y = drawContentPart(y);
    return drawmultiPicViewPart(y);
}

double PostDetailContentCell::drawPersonInfoPart()
{
    setBackgroundColor(Qt::white);
    const std::shared_ptr<SquareUserInfo> author = m_postInfo ? m_postInfo->user : nullptr;
    setAvatarWithUid(faceImageView(), author ? author->uid : 0,
                     author ? qint64(author->sysavatar) : avatar_with_uid::kUnknownSysAvatar);

    UILabel* name = nameLabel();
    name->setText(author ? author->nickname : QString());
    const qreal textWidth = std::ceil(QFontMetricsF(UIFont::systemFontOfSize(15)).horizontalAdvance(name->text()));
    name->setFrame(QRectF(faceImageView()->frame().right() + 10, kContentNameY, std::min<qreal>(textWidth, kNameMaxWidth), kContentNameHeight));

    timeLabel()->setFrame(QRectF(name->frame().left(), name->frame().bottom() + 8, 100, 11));
    timeLabel()->setText(m_postInfo ? LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(m_postInfo->time))
                                    : QString());

    landlord()->setFrame(QRectF(name->frame().right() + 3, kContentNameY, 33, 15));
    landlord()->setText(platform::localizedString(QStringLiteral("PostDetailViewController_label_title_Landlord")));
    typeOfPosts()->setHidden(true);
    return kContentHeaderHeight;
}

double PostDetailContentCell::drawContentPart(double y)
{
    const STDocumentPtr document = m_postInfo ? m_postInfo->document() : nullptr;
    // The height query laid the text out; this reads that layout.
    const QSizeF size = document ? document->size() : QSizeF();
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(faceImageView()->frame().left(), y + kContentTextTop, size.width(), size.height()));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
    return size.height() > 0 ? y + kContentTextGap + size.height() : y;
}

double PostDetailContentCell::drawmultiPicViewPart(double y)
{
    const QVariantList pictures = m_postInfo ? imageUrlsToWeiboV2Images(m_postInfo->imageURLs) : QVariantList();
    m_multiPicView->drawMuitiPivViewWithImageList(pictures, false, true, kTextWidth);
    if (pictures.isEmpty()) {
        m_multiPicView->setFrame(QRectF());
        return y;
    }
    const double gridHeight = pictureGridHeight(pictures);
    m_multiPicView->setFrame(QRectF(faceImageView()->frame().left(), y + kContentGridTop, kTextWidth, gridHeight));
    return y + kContentGridTop + gridHeight;
}

UIView* PostDetailContentCell::viewForElement(const STElementPtr& element)
{
    return post_element_views::viewForElement(
        element,
        post_element_views::tapsCallingBlocksOf(this, &PostDetailContentCell::jumpToUserHome, &PostDetailContentCell::urlClickBlock),
        post_element_views::Pictures::None);
}

void PostDetailContentCell::multiPicView(MultiPicView* view, qsizetype index)
{
    if (jumpToLookPicBlock)
        jumpToLookPicBlock(view->imageList(), index);
}

void PostDetailContentCell::jumpToUserHomeHandler()
{
    const quint64 uid = m_postInfo && m_postInfo->user ? m_postInfo->user->uid : 0;
    if (jumpToUserHome && uid != 0)
        jumpToUserHome(uid);
}

void PostDetailContentCell::onclickCommentButton()
{
    if (m_delegate)
        m_delegate->commentForThePost(this);
}
