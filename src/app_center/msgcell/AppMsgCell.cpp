#include "app_center/msgcell/AppMsgCell.h"

#include "chat/view/ChatContentView.h"

#include "message/content/MessageContentText.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STElementAttribute.h"
#include "richtext/STLinkButton.h"

#include "uikit/UIImageView.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

std::shared_ptr<MessageContentRichText> richContent(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentRichText>(message->content) : nullptr;
}

QFont textFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(int(AppMsgCell::kFontSize));
    return font;
}

// The content's document with its builder, laid out once, or again when the content asks to be
// measured again. A content the parser gave no document shows its display text.
STDocumentPtr laidOutDocument(const MsgBasePtr& message, MessageContentRichText& content)
{
    if (!content.document)
        content.document = std::make_shared<STDocument>(QList<STElementPtr>{STTextElement::elementWithText(message->decodeText)});
    STDocument& document = *content.document;
    if (!document.builder()) {
        auto attribute = std::make_shared<STElementAttribute>();
        attribute->font = textFont();
        attribute->textColor = Qt::black;
        attribute->maximunLineSpacing = AppMsgCell::kLineSpacing;
        attribute->minimunLineSpacing = AppMsgCell::kLineSpacing;
        document.setAttribute(std::move(attribute));
        document.setBuilder(std::make_unique<STAttributedStringBuilder>(
            &document, QSizeF(AppMsgCell::kLayoutWidth, AppMsgCell::kLayoutHeight)));
        document.build();
    } else if (!document.frame() || content.needRecalculateHeight()) {
        document.build();
    }
    return content.document;
}

// The room the text takes in the bubble, sizing the row and the bubble alike. A message with
// nothing to show keeps one empty line: the bubble's picture is taller than no text, and drawn
// past a shorter row it lay under the next one.
QSizeF textRoom(const STDocument& document)
{
    QSizeF size = document.size();
    if (size.height() <= 0)
        size.setHeight(std::ceil(QFontMetricsF(textFont()).height()));
    return size;
}

} // namespace

AppMsgCell::AppMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
{
    initSubViews();
}

AppMsgCell::~AppMsgCell()
{
    m_documentView->setDelegate(nullptr);
}

void AppMsgCell::initSubViews()
{
    m_documentView = new STDocumentView();
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setOpaque(false);
    m_documentView->setDelegate(this);
    chatContentView()->longPressView()->addSubview(m_documentView);
}

double AppMsgCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = richContent(message);
    if (!content)
        return 0;
    if (content->cellHeight() > 0 && !content->needRecalculateHeight())
        return content->cellHeight();
    const STDocumentPtr document = laidOutDocument(message, *content);
    const double height = textRoom(*document).height() + 20 + 5 + 10;
    content->setCellHeight(height);
    content->setNeedRecalculateHeight(false);
    return height;
}

void AppMsgCell::willShowMessage(const MsgBasePtr& message)
{
    const auto content = richContent(message);
    // The layout comes from the height query; a row shown without one is laid out here.
    const STDocumentPtr document = content ? (content->document && content->document->frame() ? content->document
                                                                                              : laidOutDocument(message, *content))
                                           : nullptr;
    const QSizeF size = document ? textRoom(*document) : QSizeF();
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(QPointF(20, 10), size));
    UIView* bubble = chatContentView()->longPressView();
    bubble->setFrame(QRectF(bubble->frame().topLeft(), QSizeF(size.width() + 35, size.height() + 20)));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
}

UIView* AppMsgCell::viewForElement(const STElementPtr& element)
{
    if (const auto picture = std::dynamic_pointer_cast<STImageElement>(element)) {
        const QImage& frame = picture->image().firstFrame();
        return new UIImageView(UIImage(frame, frame.devicePixelRatio()));
    }
    if (const auto link = std::dynamic_pointer_cast<STLinkElement>(element)) {
        auto* button = new STLinkButton();
        button->setElement(link);
        button->highlightColor = QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);
        const QPointer<AppMsgCell> guard = this;
        button->addAction(UIControlEvent::TouchUpInside, [guard](UIControl* control, UIEvent*) {
            if (guard)
                guard->linkPushed(static_cast<STLinkButton*>(control));
        });
        return button;
    }
    return nullptr;
}

void AppMsgCell::linkPushed(STLinkButton* button)
{
    auto* target = dynamic_cast<AppMsgCellDelegate*>(delegate());
    if (target && button && message())
        target->linkButtonDidClick(message(), button->element());
}
