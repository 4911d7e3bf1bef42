#include "square/view/CommunityContentTableViewCell.h"

#include "square/model/PostInfo.h"
#include "square/view/PostDocumentLayout.h"
#include "square/view/PostElementViews.h"

#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QColor>

namespace {

// The one line of a post's text.
const QRectF kContentDocumentFrame(14, 3, 230, 30);

UILabel* makeContentLabel(const QRectF& frame, qreal fontSize, const char* color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(QColor(QString::fromLatin1(color)));
    label->setBackgroundColor(Qt::transparent);
    label->setHidden(true);
    return label;
}

} // namespace

CommunityContentTableViewCell::~CommunityContentTableViewCell()
{
    if (m_documentView)
        m_documentView->setDelegate(nullptr);
}

void CommunityContentTableViewCell::initSubViews()
{
    const qreal width = frame().width();
    const qreal height = frame().height();
    m_selectedBackground = new UIView(bounds());
    m_selectedBackground->setBackgroundColor(QColor(QStringLiteral("#f8b22c")));
    setSelectedBackgroundView(m_selectedBackground);
    contentView()->setBackgroundColor(Qt::transparent);

    m_backImageView = new UIView(QRectF(0, 0, width, height));
    m_backImageView->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    contentView()->addSubview(m_backImageView);

    m_contentTitleLabel = makeContentLabel(QRectF(14, 12, 225, 16), 12, "#363636");
    m_backImageView->addSubview(m_contentTitleLabel);
    m_contentImageView = new UIImageView(QRectF(width - 60, 12, 15, 16));
    m_contentImageView->setImage(UIImage::imageNamed(QStringLiteral("content_beforejion.png")));
    m_contentImageView->setHidden(true);
    m_backImageView->addSubview(m_contentImageView);
    m_contentCountLabel = makeContentLabel(QRectF(width - 35, 12, 25, 16), 13, "#959595");
    m_backImageView->addSubview(m_contentCountLabel);
    m_lineImageView = new UIView(QRectF(14, height - 5, width - 28, 1));
    m_lineImageView->setBackgroundColor(QColor(QStringLiteral("#b1b1b1")));
    m_backImageView->addSubview(m_lineImageView);
    m_memmberCountLabel = makeContentLabel(QRectF(36, (height - 25) / 2, 60, 25), 15, "#131313");
    m_backImageView->addSubview(m_memmberCountLabel);
    m_countLabel = makeContentLabel(QRectF(width - 105, 10, 70, 25), 14, "#949494");
    m_countLabel->setTextAlignment(NSTextAlignment::Right);
    m_backImageView->addSubview(m_countLabel);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    m_backImageView->addSubview(m_documentView);
}

void CommunityContentTableViewCell::drawContentWithName(const QString& name, const QString& count,
                                                        const std::shared_ptr<PostInfo>& postInfo)
{
    m_memberCountMode = name == kMemberCountName;
    if (m_memberCountMode)
        drawMemberCount(name, count);
    else
        drawPost(count, postInfo);
}

void CommunityContentTableViewCell::drawMemberCount(const QString& name, const QString& count)
{
    m_memmberCountLabel->setHidden(false);
    m_memmberCountLabel->setText(name);
    m_countLabel->setHidden(false);
    m_countLabel->setText(platform::format("%@人", count));
    m_lineImageView->setHidden(true);
    m_selectedBackground->setBackgroundColor(Qt::transparent);
    m_documentView->setDocument(nullptr);
    m_documentView->setFrame(QRectF());
}

void CommunityContentTableViewCell::drawPost(const QString& count, const std::shared_ptr<PostInfo>& postInfo)
{
    m_contentImageView->setHidden(false);
    m_contentCountLabel->setHidden(false);
    m_contentCountLabel->setText(count);
    m_contentTitleLabel->setHidden(false);
    const STDocumentPtr document = postInfo ? postInfo->document() : nullptr;
    if (document)
        post_document::layout(*document, kContentDocumentFrame.width(), 1);
    m_documentView->setDocument(document);
    m_documentView->setFrame(document ? kContentDocumentFrame : QRectF());
    m_documentView->setNeedsDisplay();
}

UIView* CommunityContentTableViewCell::viewForElement(const STElementPtr& element)
{
    // Only links get a view ("网页链接"); mentions and smileys are drawn as text.
    if (std::dynamic_pointer_cast<STAtFriendElement>(element))
        return nullptr;
    return post_element_views::viewForElement(element, {}, post_element_views::Pictures::None);
}
