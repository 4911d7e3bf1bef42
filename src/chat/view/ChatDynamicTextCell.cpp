#include "chat/view/ChatDynamicTextCell.h"

#include "chat/view/ChatContentView.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/MultiPicView.h"

#include "weibo/core/WeiboImage.h"

#include "message/content/MessageContentDynamic.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STChatImageView.h"
#include "richtext/STElementAttribute.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr double kPictureSide = 67;
constexpr double kPictureMargin = 10;
const QColor kGrey(0x88, 0x88, 0x88);

QSizeF cardTextSize(const QString& text, double width, double fontSize = 14)
{
    const QSizeF size = NSStringSizeWithFont(text, UIFont::systemFontOfSize(fontSize), QSizeF(width, 1000));
    return QSizeF(std::ceil(size.width()), std::ceil(size.height()));
}

// The detail documents' base attributes, one for every card of a thread: a font shared by the
// documents resolves its font engines once, where a font of each document's own looks them up
// again.
const STElementAttributePtr& detailAttribute()
{
    thread_local const STElementAttributePtr attribute = [] {
        auto made = std::make_shared<STElementAttribute>();
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(14);
        made->font = font;
        made->textColor = kGrey;
        made->minimunLineSpacing = 6;
        made->maximunLineSpacing = 6;
        made->lineBreakMode = STLineBreakMode::CharWrap;
        return made;
    }();
    return attribute;
}

// The detail document's layout, made once per document.
double documentHeight(MessageContentDynamic& content)
{
    STDocument& document = *content.document;
    if (!document.builder()) {
        document.setAttribute(detailAttribute());
        document.setBuilder(std::make_unique<STAttributedStringBuilder>(&document, QSizeF(255, 5000)));
        document.build();
    }
    return std::ceil(document.size().height());
}

double pictureGridHeight(const QStringList& urls)
{
    return MultiPicView::calMultiPicViewHeightWithImageList(ChatDynamicTextCell::imageUrlsToWeiboV2Images(urls), false, false,
                                                            kPictureSide, kPictureSide, kPictureMargin);
}

} // namespace

ChatDynamicTextCell::ChatDynamicTextCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
{
    initSubViews();
}

void ChatDynamicTextCell::initSubViews()
{
    UIView* card = contentView();
    m_titleLabel = new UILabel();
    m_titleLabel->setFont(UIFont::systemFontOfSize(14));
    m_titleLabel->setTextColor(kGrey);
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setAutoresizingMask(UIViewAutoresizing(UIViewAutoresizingFlag::FlexibleLeftMargin)
                                      | UIViewAutoresizingFlag::FlexibleRightMargin);
    m_contentBackgroundView =
        new UIImageView(UIImage::imageNamed(QStringLiteral("chat_dynamic_content_bg.png")).stretchableImageWithLeftCapWidth(20, 11));
    m_contentLabel = new UILabel();
    m_contentLabel->setFont(UIFont::systemFontOfSize(14));
    m_contentLabel->setTextColor(Qt::white);
    m_contentLabel->setTextAlignment(NSTextAlignment::Center);
    m_contentLabel->setNumberOfLines(0);
    m_contentLabel->setBackgroundColor(Qt::transparent);
    m_detailBackgroundView =
        new UIImageView(UIImage::imageNamed(QStringLiteral("chat_recive_nor_pic.png")).stretchableImageWithLeftCapWidth(20, 22));
    m_detailLabel = new UILabel();
    m_detailLabel->setFont(UIFont::systemFontOfSize(14));
    m_detailLabel->setTextColor(kGrey);
    m_detailLabel->setNumberOfLines(0);
    m_detailLabel->setBackgroundColor(Qt::transparent);
    m_documentView = new STDocumentView();
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setOpaque(false);
    m_documentView->setDelegate(this);
    m_picView = new MultiPicView();
    m_picView->setPicWidth(kPictureSide);
    m_picView->setPicMargin(kPictureMargin);
    m_picView->setClipsToBounds(true);
    m_timeLabel = new UILabel();
    m_timeLabel->setFont(UIFont::systemFontOfSize(12));
    m_timeLabel->setTextColor(QColor(0xc9, 0xc9, 0xc9));
    m_timeLabel->setTextAlignment(NSTextAlignment::Right);
    m_timeLabel->setBackgroundColor(Qt::transparent);
    for (UIView* view : std::initializer_list<UIView*>{m_titleLabel, m_contentBackgroundView, m_contentLabel, m_detailBackgroundView,
                                                       m_detailLabel, m_documentView, m_picView, m_timeLabel})
        card->addSubview(view);
}

QVariantList ChatDynamicTextCell::imageUrlsToWeiboV2Images(const QStringList& urls)
{
    QVariantList images;
    for (const QString& url : urls) {
        auto image = std::make_shared<YbQXEntpWeiboV2Image>();
        image->image_small = url;
        image->image_big = url;
        image->image_width = kPictureSide;
        image->image_height = kPictureSide;
        images.append(QVariant::fromValue<ZEBModelPtr>(image));
    }
    return images;
}

double ChatDynamicTextCell::calculateHeight(const MessageContentDynamic& constContent)
{
    auto& content = const_cast<MessageContentDynamic&>(constContent); // the document keeps its layout
    if (content.titleText.isEmpty() && content.contentText.isEmpty() && content.detailText.isEmpty())
        return 0;
    double height = content.titleText.isEmpty() ? 10 : cardTextSize(content.titleText, 280).height() + 20;
    if (!content.contentText.isEmpty())
        height += cardTextSize(content.contentText, 260).height() + 10;
    if (content.detailText.isEmpty() && !content.document)
        return height + 10;
    const double detail = content.document ? documentHeight(content) : cardTextSize(content.detailText, 255).height();
    height += 10 + detail + 10;
    if (!content.imageArray.isEmpty())
        height += pictureGridHeight(content.imageArray);
    if (!content.timeText.isEmpty())
        height += cardTextSize(content.timeText, 215, 12).height() + 10;
    return height + 10;
}

double ChatDynamicTextCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = message ? std::dynamic_pointer_cast<MessageContentDynamic>(message->content) : nullptr;
    if (!content)
        return 0;
    if (content->cellHeight() > 0 && !content->needRecalculateHeight())
        return content->cellHeight();
    const double height = calculateHeight(*content);
    content->setCellHeight(height);
    return height;
}

void ChatDynamicTextCell::clearSubView()
{
    for (UIView* view : std::initializer_list<UIView*>{m_titleLabel, m_contentBackgroundView, m_contentLabel, m_detailBackgroundView,
                                                       m_detailLabel, m_documentView, m_picView, m_timeLabel})
        view->setFrame(QRectF());
    m_titleLabel->setText({});
    m_contentLabel->setText({});
    m_detailLabel->setText({});
    m_timeLabel->setText({});
    m_documentView->setDocument(nullptr);
    m_picView->drawMuitiPivViewWithImageList({}, false, false, kPictureSide);
}

void ChatDynamicTextCell::willShowMessage(const MsgBasePtr& message)
{
    clearSubView();
    const auto content = std::dynamic_pointer_cast<MessageContentDynamic>(message->content);
    if (!content)
        return;
    const double width = ChatContentView::layoutWidth();
    double y = 10;
    if (!content->titleText.isEmpty()) {
        m_titleLabel->setText(content->titleText);
        const double height = cardTextSize(content->titleText, 280).height();
        m_titleLabel->setFrame(QRectF((width - 280) / 2, 10, 280, height));
        y = height + 20;
    }
    if (!content->contentText.isEmpty()) {
        m_contentLabel->setText(content->contentText);
        const double g = cardTextSize(content->contentText, 260).height();
        const QRectF strip((width - 280) / 2, y, 280, g + 6);
        m_contentBackgroundView->setFrame(strip);
        m_contentLabel->setFrame(QRectF(strip.center().x() - 130, strip.center().y() - g / 2, 260, g));
        y += g + 16;
    }
    if (content->detailText.isEmpty() && !content->document)
        return;
    const double areaTop = y;
    double e = 0;
    if (content->document) {
        e = documentHeight(*content);
        m_documentView->setDocument(content->document);
        m_documentView->setFrame(QRectF(QPointF(35, y + 10), content->document->size()));
        m_documentView->setNeedsLayout();
        m_documentView->setNeedsDisplay();
    } else {
        m_detailLabel->setText(content->detailText);
        const QSizeF size = cardTextSize(content->detailText, 255);
        m_detailLabel->setFrame(QRectF(QPointF(35, y + 10), size));
        e = size.height();
    }
    double areaHeight = e + 20;
    y = y + 10 + e + 10;
    if (!content->imageArray.isEmpty()) {
        const double grid = pictureGridHeight(content->imageArray);
        m_picView->drawMuitiPivViewWithImageList(imageUrlsToWeiboV2Images(content->imageArray), false, false, kPictureSide);
        m_picView->setFrame(QRectF(35, y, 221, grid));
        areaHeight += grid + 10;
        y += grid + 10;
    }
    if (!content->timeText.isEmpty()) {
        m_timeLabel->setText(content->timeText);
        const double line = cardTextSize(QStringLiteral("0"), 255, 12).height();
        m_timeLabel->setFrame(QRectF(35, y + 4, 255, line));
        areaHeight += line + 4;
    }
    m_detailBackgroundView->setFrame(QRectF(20, areaTop, 280, areaHeight));
}

void ChatDynamicTextCell::didShowMessage(const MsgBasePtr&)
{
    chatContentView()->avatarImageView()->setHidden(true);
    chatContentView()->setContentBackgroundImage(UIImage());
    chatContentView()->setContentBackgroundHighlightImage(UIImage());
}

UIView* ChatDynamicTextCell::viewForElement(const STElementPtr& element)
{
    const auto face = std::dynamic_pointer_cast<STFaceElement>(element);
    if (!face)
        return nullptr;
    auto* view = new STChatImageView();
    view->setClipsToBounds(true);
    view->imageView()->setImage(UIImage(face->image().firstFrame(), 2));
    return view;
}
