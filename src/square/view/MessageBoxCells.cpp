#include "square/view/MessageBoxCells.h"

#include "square/view/MessageInfoView.h"
#include "square/view/PostElementViews.h"


#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STElementAttribute.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QColor>
#include <QFont>

#include <memory>

namespace {

constexpr qreal kBoxCardSide = 5;
constexpr qreal kBoxCardTop = 2;
constexpr qreal kBoxCardCap = 3;
constexpr qreal kBoxTextTop = 70;
constexpr qreal kBoxLayoutHeight = 5000;
constexpr quint64 kBoxMentionLines = 5;
constexpr quint64 kBoxReplyLines = 5;
constexpr quint64 kBoxQuotedLines = 1;
// What each row adds to its texts' heights: header, gaps, quote box padding and the card's insets.
constexpr qreal kBoxMentionExtra = 85;
constexpr qreal kBoxReplyExtra = 100;
constexpr qreal kBoxPraiseExtra = 115;
constexpr qreal kBoxQuotePadding = 20;
constexpr qreal kBoxQuoteGap = 5;
const QRectF kBoxTagSize(0, 0, 15, 13);
const QString kBoxPictureTagImage = QStringLiteral("square_img_tag.png");

// Lays the box text out once for the record's document: the first measure gives it its builder
// and look (Helvetica 14, "#121212", no extra line spacing); later ones rebuild only for another
// line limit. Answers the laid-out size; none for no document.
QSizeF layoutBoxText(const STDocumentPtr& document, qreal width, quint64 lines, STLineBreakMode lineBreak)
{
    if (!document)
        return {};
    if (!document->builder()) {
        auto attribute = std::make_shared<STElementAttribute>();
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(14);
        attribute->font = font;
        attribute->textColor = QColor(QStringLiteral("#121212"));
        attribute->maximunLineSpacing = 0;
        attribute->minimunLineSpacing = 0;
        attribute->lineBreakMode = lineBreak;
        document->setAttribute(attribute);
        document->setBuilder(std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(width, kBoxLayoutHeight)));
    } else if (document->frame() && document->numberOfLines == lines) {
        return document->size();
    }
    document->numberOfLines = lines;
    document->build();
    return document->size();
}

UIImage messageBoxQuoteImage()
{
    return UIImage::imageNamed(QStringLiteral("mymessagebox_content_bg.png"))
        .resizableImageWithCapInsets(UIEdgeInsets{25, 100, 25, 100});
}

} // namespace

// ---- MessageBoxBaseCell ----

MessageBoxBaseCell::MessageBoxBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier, bool linkButtons)
    : ZqBaseTableViewCell(style, reuseIdentifier)
    , m_linkButtons(linkButtons)
{
}

MessageBoxBaseCell::~MessageBoxBaseCell()
{
    for (STDocumentView* view : m_documentViews)
        if (view)
            view->setDelegate(nullptr);
}

void MessageBoxBaseCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const QRectF content = contentView()->frame();
    m_cardWidth = content.width() - 2 * kBoxCardSide;
    m_cellBackImageView = new UIImageView(QRectF(kBoxCardSide, kBoxCardTop, m_cardWidth, content.height() - 2 * kBoxCardTop));
    m_cellBackImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_cellBackImageView->setUserInteractionEnabled(true);
    m_cellBackImageView->setImage(UIImage::imageNamed(QStringLiteral("square_cell_back.png"))
                                      .resizableImageWithCapInsets(UIEdgeInsets{kBoxCardCap, kBoxCardCap, kBoxCardCap, kBoxCardCap}));
    contentView()->addSubview(m_cellBackImageView);
    m_infoView = new MessageInfoView(QRectF(0, 0, m_cardWidth, MessageInfoView::kHeight));
    m_cellBackImageView->addSubview(m_infoView);
}

STDocumentView* MessageBoxBaseCell::addDocumentView(const QRectF& frame, UIView* parent)
{
    auto* view = new STDocumentView(frame);
    view->setBackgroundColor(Qt::transparent);
    view->setDelegate(this);
    parent->addSubview(view);
    m_documentViews << view;
    return view;
}

UIImageView* MessageBoxBaseCell::addQuoteBox(qreal top)
{
    auto* box = new UIImageView(QRectF(1, top, m_cardWidth - 2, 35));
    box->setImage(messageBoxQuoteImage());
    box->setUserInteractionEnabled(true);
    m_cellBackImageView->addSubview(box);
    return box;
}

UIImageView* MessageBoxBaseCell::addPictureTag(const QRectF& frame, UIView* parent)
{
    auto* tag = new UIImageView(frame);
    tag->setImage(UIImage::imageNamed(kBoxPictureTagImage));
    tag->setHidden(true);
    parent->addSubview(tag);
    return tag;
}

void MessageBoxBaseCell::showDocument(STDocumentView* view, const STDocumentPtr& document)
{
    view->setDocument(document);
    view->setFrame(QRectF(view->frame().topLeft(), document ? document->size() : QSizeF()));
    view->setNeedsLayout();
    view->setNeedsDisplay();
}

qreal MessageBoxBaseCell::quotedTextWidth(bool withPicture) const
{
    return m_cardWidth - (withPicture ? 35 : 20);
}

void MessageBoxBaseCell::showQuotedItem(UIImageView* box, STDocumentView* text, UIImageView* tag, const OriginalInfo* item)
{
    const bool picture = item && item->isHaveImage;
    showDocument(text, item ? item->document : nullptr);
    QRectF boxFrame = box->frame();
    boxFrame.setHeight(text->frame().height() + kBoxQuotePadding);
    box->setFrame(boxFrame);
    tag->setHidden(!picture);
    if (picture) {
        QRectF tagFrame = tag->frame();
        tagFrame.moveCenter(QPointF(tagFrame.center().x(), text->frame().center().y()));
        tag->setFrame(tagFrame);
    }
}

UIView* MessageBoxBaseCell::viewForElement(const STElementPtr& element)
{
    if (!m_linkButtons && std::dynamic_pointer_cast<STLinkElement>(element))
        return nullptr;
    return post_element_views::viewForElement(
        element,
        post_element_views::tapsCallingBlocksOf(this, &MessageBoxBaseCell::jumpToUserHome, &MessageBoxBaseCell::jumpToUrl),
        post_element_views::Pictures::None);
}

// ---- AtMessageCell ----

AtMessageCell::AtMessageCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageBoxBaseCell(style, reuseIdentifier, false)
{
}

void AtMessageCell::initSubViews()
{
    MessageBoxBaseCell::initSubViews();
    m_documentView = addDocumentView(QRectF(15, kBoxTextTop, cardWidth() - 30, 0), cellBackImageView());
}

qreal AtMessageCell::calculateCellHeightWithMention(const MyReceiveMention& mention) const
{
    const STDocumentPtr document = mention.original ? mention.original->document : nullptr;
    return layoutBoxText(document, cardWidth() - 30, kBoxMentionLines, STLineBreakMode::CharWrap).height() + kBoxMentionExtra;
}

void AtMessageCell::drawCellWithMention(const MyReceiveMention& mention)
{
    infoView()->drawCellHeightWithOrginalInfo(mention.original, mention.user);
    showDocument(m_documentView, mention.original ? mention.original->document : nullptr);
}

// ---- ReplyMessageCell ----

ReplyMessageCell::ReplyMessageCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageBoxBaseCell(style, reuseIdentifier, true)
{
}

void ReplyMessageCell::initSubViews()
{
    MessageBoxBaseCell::initSubViews();
    const qreal width = cardWidth();
    m_replyDocumentView = addDocumentView(QRectF(10, kBoxTextTop, width - 35, 0), cellBackImageView());
    m_contentImageView = addPictureTag(kBoxTagSize.translated(width - 25, kBoxTextTop), cellBackImageView());
    m_contentBackView = addQuoteBox(88);
    m_contentDocumentView = addDocumentView(QRectF(10, 12, width - 37, 0), m_contentBackView);
    m_containImageView = addPictureTag(kBoxTagSize.translated(width - 27, 12), m_contentBackView);
}

qreal ReplyMessageCell::calculateCellHeightWithReply(const MyReceiveReplyAndComment& reply) const
{
    qreal item = 0;
    if (reply.original)
        item = layoutBoxText(reply.original->document, quotedTextWidth(reply.original->isHaveImage), kBoxQuotedLines,
                             STLineBreakMode::CharWrap)
                   .height();
    const qreal own = layoutBoxText(reply.document, quotedTextWidth(reply.isHaveImage), kBoxReplyLines,
                                    STLineBreakMode::WordWrap)
                          .height();
    return own + item + kBoxReplyExtra;
}

void ReplyMessageCell::drawCellWithReply(const MyReceiveReplyAndComment& reply)
{
    infoView()->drawCellHeightWithOrginalInfo(reply.original, reply.user);
    showDocument(m_replyDocumentView, reply.document);
    m_contentImageView->setHidden(!reply.isHaveImage);
    QRectF box = m_contentBackView->frame();
    box.moveTop(m_replyDocumentView->frame().bottom() + kBoxQuoteGap);
    m_contentBackView->setFrame(box);
    showQuotedItem(m_contentBackView, m_contentDocumentView, m_containImageView, reply.original.get());
}

// ---- PraiseMessageCell ----

PraiseMessageCell::PraiseMessageCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageBoxBaseCell(style, reuseIdentifier, true)
{
}

void PraiseMessageCell::initSubViews()
{
    MessageBoxBaseCell::initSubViews();
    const qreal width = cardWidth();
    m_praiseLabel = new UILabel(QRectF(15, 60, 100, 25));
    m_praiseLabel->setFont(UIFont::systemFontOfSize(14));
    m_praiseLabel->setBackgroundColor(Qt::transparent);
    m_praiseLabel->setText(kPraiseText);
    cellBackImageView()->addSubview(m_praiseLabel);
    m_praiseIcon = new UIImageView(QRectF(115, 64, 16, 16));
    m_praiseIcon->setImage(UIImage::imageNamed(QStringLiteral("mymessage_praise.png")));
    cellBackImageView()->addSubview(m_praiseIcon);
    m_contentBackView = addQuoteBox(90);
    m_documentView = addDocumentView(QRectF(10, 12, width - 37, 0), m_contentBackView);
    m_containImageView = addPictureTag(kBoxTagSize.translated(width - 27, 12), m_contentBackView);
}

qreal PraiseMessageCell::calculateCellHeightWithReply(const MyReceivePraise& praise) const
{
    if (!praise.original)
        return kBoxPraiseExtra;
    return layoutBoxText(praise.original->document, quotedTextWidth(praise.original->isHaveImage), kBoxQuotedLines,
                         STLineBreakMode::CharWrap)
               .height()
         + kBoxPraiseExtra;
}

void PraiseMessageCell::drawCellWithPraiseMessage(const MyReceivePraise& praise)
{
    infoView()->drawCellHeightWithOrginalInfo(praise.original, praise.user);
    showQuotedItem(m_contentBackView, m_documentView, m_containImageView, praise.original.get());
}
