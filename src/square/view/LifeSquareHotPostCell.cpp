#include "square/view/LifeSquareHotPostCell.h"

#include "square/view/PostDocumentLayout.h"
#include "square/view/PostElementViews.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace {

const QRectF kCardFrame(12, 0, 303, 80);
const QRectF kAvatarFrame(22, 13, 27, 27);
constexpr qreal kHotPostTextX = 61;
constexpr qreal kTextTop = 13;
constexpr qreal kTextWidth = 235;
constexpr quint64 kTextLines = 1;
constexpr qreal kLineTop = 56;
constexpr qreal kSourceLineHeight = 16;
constexpr qreal kNameMaxWidth = 80;
constexpr qreal kPostWordWidth = 38;
// The name, the post word and the source share this width, so the source ends at x 251.
constexpr qreal kLineMaxWidth = 190;
const QRectF kHotViewFrame(251, 56, 12, 15);
const QRectF kHotLabelFrame(265, 56, 55, 16);
// A heat wider than the room from x 265 to the card's edge moves left, with its icon and the
// source's end before it, so its last digits never stand past the card.
constexpr qreal kHeatRightEdge = 311;
const QRectF kTagFrame(284, 42, 15, 13);
constexpr qreal kSourceLineFontSize = 12;
const QColor kLinkBlue(84, 140, 207);

UILabel* makeLineLabel(const QColor& color, NSTextAlignment alignment = NSTextAlignment::Left)
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(kSourceLineFontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

qreal widthWithin(const QString& text, qreal maxWidth)
{
    return qMin(std::ceil(NSStringSizeWithFont(text, UIFont::systemFontOfSize(kSourceLineFontSize)).width()), qMax<qreal>(0, maxWidth));
}

} // namespace

LifeSquareHotPostCell::LifeSquareHotPostCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : LifeSquareBaseCell(style, reuseIdentifier)
{
}

LifeSquareHotPostCell::~LifeSquareHotPostCell()
{
    if (m_documentView)
        m_documentView->setDelegate(nullptr);
}

void LifeSquareHotPostCell::initSubViews()
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_bgView = makeLifeSquareItemCard(kCardFrame);
    contentView()->addSubview(m_bgView);

    m_avatarView = new CircleAvatarView(QRectF());
    contentView()->addSubview(m_avatarView);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    contentView()->addSubview(m_documentView);

    m_posterNameLabel = makeLineLabel(kLinkBlue);
    m_posterNameLabel->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_posterNameLabel, [this] { posterNameClick(); });
    contentView()->addSubview(m_posterNameLabel);

    m_postLabel = makeLineLabel(Qt::black, NSTextAlignment::Center);
    m_postLabel->setText(platform::localizedString(QStringLiteral("LifeSquareHotPostCell_Post")));
    contentView()->addSubview(m_postLabel);

    m_postSourceLabel = makeLineLabel(kLinkBlue);
    m_postSourceLabel->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_postSourceLabel, [this] { postSourceClick(); });
    contentView()->addSubview(m_postSourceLabel);

    m_hotView = new UIImageView(QRectF());
    m_hotView->setImage(UIImage::imageNamed(QStringLiteral("square_hotpost_tag.png")));
    contentView()->addSubview(m_hotView);

    m_hotLabel = makeLineLabel(Qt::lightGray);
    m_hotLabel->setFont(UIFont::systemFontOfSize(13));
    addHighlightedLabel(m_hotLabel);
    contentView()->addSubview(m_hotLabel);

    m_tagView = new UIImageView(QRectF());
    contentView()->addSubview(m_tagView);

    contentView()->addSubview(makeLifeSquareItemSeparator());
    initWithControlFrame();
}

void LifeSquareHotPostCell::initWithControlFrame()
{
    m_avatarView->setFrame(kAvatarFrame);
    m_documentView->setFrame(QRectF());
    m_hotView->setFrame(kHotViewFrame);
    m_hotLabel->setFrame(kHotLabelFrame);
    m_tagView->setFrame(kTagFrame);
}

void LifeSquareHotPostCell::clearSubViewsContents()
{
    m_hotLabel->setText(QString());
    cancelCurrentUidImageLoad(m_avatarView);
    m_avatarView->setImage(UIImage());
    m_tagView->setImage(UIImage());
}

void LifeSquareHotPostCell::setLifeSquareInfo(const QVariant& info)
{
    clearSubViewsContents();
    const auto hotPost = info.value<std::shared_ptr<HotPost>>();
    if (!hotPost || !hotPost->post)
        return;
    const PostInfo& post = *hotPost->post;
    const QString heat = platform::format("%.1fC", hotPost->heat);
    m_hotLabel->setText(heat);
    const qreal heatWidth = std::ceil(NSStringSizeWithFont(heat, m_hotLabel->font()).width());
    const qreal heatLeft = std::min(kHotLabelFrame.left(), kHeatRightEdge - heatWidth);
    m_hotLabel->setFrame(heatLeft < kHotLabelFrame.left() ? QRectF(heatLeft, kHotLabelFrame.top(), heatWidth, kHotLabelFrame.height())
                                                          : kHotLabelFrame);
    m_hotView->setFrame(kHotViewFrame.translated(heatLeft - kHotLabelFrame.left(), 0));

    const quint64 posterUid = post.user ? post.user->uid : 0;
    // A null placeholder is the shared avatar placeholder.
    setAvatarWithUid(m_avatarView, posterUid, post.user ? qint64(post.user->sysavatar) : avatar_with_uid::kUnknownSysAvatar);

    const STDocumentPtr& document = post.document();
    if (document) {
        const QSizeF size = post_document::layout(*document, kTextWidth, kTextLines);
        m_documentView->setDocument(document);
        m_documentView->setFrame(QRectF(kHotPostTextX, kTextTop, kTextWidth, size.height()));
    } else {
        m_documentView->setDocument(nullptr);
        m_documentView->setFrame(QRectF());
    }
    m_documentView->setNeedsDisplay();

    const QString nickname = post.user ? post.user->nickname : QString();
    const QString source = post.scope ? post.scope->name : QString();
    const qreal nameWidth = widthWithin(nickname, kNameMaxWidth);
    const qreal lineWidth = std::min(kLineMaxWidth, m_hotView->frame().left() - kHotPostTextX);
    const qreal sourceWidth = widthWithin(source, lineWidth - nameWidth - kPostWordWidth);
    m_posterNameLabel->setText(nickname);
    m_posterNameLabel->setFrame(QRectF(kHotPostTextX, kLineTop, nameWidth, kSourceLineHeight));
    m_postLabel->setFrame(QRectF(kHotPostTextX + nameWidth, kLineTop, kPostWordWidth, kSourceLineHeight));
    m_postSourceLabel->setText(source);
    m_postSourceLabel->setFrame(QRectF(kHotPostTextX + nameWidth + kPostWordWidth, kLineTop, sourceWidth, kSourceLineHeight));

    m_uid = posterUid;
    m_scopeInfo = post.scope;
    m_postName = source;
    if (!post.imageURLs.isEmpty())
        m_tagView->setImage(UIImage::imageNamed(QStringLiteral("square_img_tag.png")));
}

void LifeSquareHotPostCell::posterNameClick()
{
    if (m_uid != 0 && m_postDelegate)
        m_postDelegate->onPosterNameClick(m_uid);
}

void LifeSquareHotPostCell::postSourceClick()
{
    if (m_scopeInfo && m_scopeInfo->scopeId != 0 && m_postDelegate)
        m_postDelegate->onPostSourceClick(m_scopeInfo);
}

UIView* LifeSquareHotPostCell::viewForElement(const STElementPtr& element)
{
    // Mentions stay plain text in the one-line preview; links get their button.
    if (std::dynamic_pointer_cast<STAtFriendElement>(element))
        return nullptr;
    return post_element_views::viewForElement(element, {}, post_element_views::Pictures::None);
}
