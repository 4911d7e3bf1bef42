#include "square/view/PostCommentSubView.h"

#include "square/model/PostInfo.h"
#include "square/view/PostDocumentLayout.h"
#include "square/view/PostElementViews.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kRowAvatarX = 12.5;
constexpr qreal kRowTop = 10;
constexpr qreal kRowAvatarSide = 25;
constexpr qreal kTextX = 47.5;
constexpr qreal kRowNameHeight = 12;
constexpr qreal kTextY = 23;
// The name ends 22.5 points before the row's right edge, past the avatar's 37.5.
constexpr qreal kNameInset = 60;
// The text's width: the row's less the avatar and the margins.
constexpr qreal kTextInset = 25 + 30;
constexpr qreal kHeightBesideText = 22 + 5;
const QSizeF kPictureTagMaxSize(15, 13);

bool hasPictures(const CommentInfo& comment)
{
    return comment.imageURLs && !comment.imageURLs->isEmpty();
}

} // namespace

PostCommentSubView::PostCommentSubView(const QRectF& frame)
    : UIView(frame)
{
    m_avatarButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_avatarButton->setFrame(QRectF(kRowAvatarX, kRowTop, kRowAvatarSide, kRowAvatarSide));
    m_avatarButton->layer()->setCornerRadius(12);
    m_avatarButton->setClipsToBounds(true);
    m_avatarButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { buttonClicked(); });
    addSubview(m_avatarButton);

    m_nameButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_nameButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_nameButton->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_nameButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_nameButton->setTitleColor(QColor(QStringLiteral("#1b85c8")), UIControlStateFlag::Normal);
    m_nameButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { buttonClicked(); });
    addSubview(m_nameButton);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    addSubview(m_documentView);
}

PostCommentSubView::~PostCommentSubView()
{
    m_documentView->setDelegate(nullptr);
}

STDocumentPtr PostCommentSubView::layoutDocument(const CommentInfo& comment) const
{
    STDocumentPtr document = comment.document();
    if (document && hasPictures(comment))
        document = post_document::withTrailingPicture(document, kPictureTagImage, kPictureTagMaxSize);
    if (document)
        post_document::layout(*document, frame().width() - kTextInset, 0);
    return document;
}

double PostCommentSubView::calculateCellHeightWithCommentInfo(const std::shared_ptr<CommentInfo>& comment)
{
    const STDocumentPtr document = comment ? layoutDocument(*comment) : nullptr;
    return (document ? document->size().height() : 0) + kHeightBesideText;
}

void PostCommentSubView::drawCellWithCommentInfo(const std::shared_ptr<CommentInfo>& comment)
{
    m_avatarButton->setHidden(true);
    m_nameButton->setHidden(true);
    m_documentView->setHidden(true);
    m_documentView->setDocument(nullptr);
    m_commentInfo = comment;
    if (!comment)
        return;

    const quint64 uid = comment->user ? comment->user->uid : 0;
    setAvatarImageWithUid(m_avatarButton, uid, UIControlStateFlag::Normal,
                          comment->user ? qint64(comment->user->sysavatar) : avatar_with_uid::kUnknownSysAvatar);
    m_avatarButton->setHidden(false);

    const QString name = comment->user ? comment->user->username : QString();
    m_nameButton->setTitle(name, UIControlStateFlag::Normal);
    const double nameWidth = std::min(getLabelWidthWithText(name), frame().width() - kNameInset);
    m_nameButton->setFrame(QRectF(kTextX, kRowTop, nameWidth, kRowNameHeight));
    m_nameButton->setHidden(false);

    const STDocumentPtr document = layoutDocument(*comment);
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(QPointF(kTextX, kTextY), document ? document->size() : QSizeF()));
    m_documentView->setHidden(false);
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
}

double PostCommentSubView::getLabelWidthWithText(const QString& text) const
{
    return std::ceil(QFontMetricsF(m_nameButton->titleLabel()->font()).horizontalAdvance(text));
}

UIView* PostCommentSubView::viewForElement(const STElementPtr& element)
{
    return post_element_views::viewForElement(
        element, post_element_views::tapsCallingBlocksOf(this, &PostCommentSubView::jumpToUserHome, &PostCommentSubView::jumpToUrl),
        post_element_views::Pictures::Shown);
}

void PostCommentSubView::buttonClicked()
{
    if (m_commentInfo && m_commentInfo->user && jumpToUserHome)
        jumpToUserHome(m_commentInfo->user->uid);
}
