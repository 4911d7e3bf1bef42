#include "chat/view/ChatRichTextCell.h"

#include "chat/controller/CellHandler.h"
#include "chat/view/ChatContentView.h"

#include "message/content/MessageContentText.h"
#include "message/net/PicRequestNet.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STElementAttribute.h"
#include "richtext/STLinkButton.h"

#include "uikit/CALayer.h"
#include "uikit/UIImageView.h"

#include "platform/Log.h"

#include <QElapsedTimer>

namespace {

const QColor kReceivedTextColor(0x4b, 0x4b, 0x4b);

std::shared_ptr<MessageContentRichText> richContent(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentRichText>(message->content) : nullptr;
}

// Whether the file that decides an inline picture's state is on the device: the whole file of
// an animated picture, the thumbnail of any other.
bool isPictureOnDevice(const STImageElement& element)
{
    PicRequestNet& pictures = PicRequestNet::instance();
    return element.isGif() ? pictures.isPictureExist(element.key()) : pictures.isThumbPictureExist(element.key());
}

} // namespace

ChatRichTextCell::ChatRichTextCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
{
    initSubViews();
    setMenuTypeMask(kDefaultMenuMask);
}

ChatRichTextCell::~ChatRichTextCell()
{
    m_documentView->setDelegate(nullptr);
}

void ChatRichTextCell::initSubViews()
{
    m_documentView = new STDocumentView();
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setOpaque(false);
    m_documentView->setDelegate(this);
    chatContentView()->longPressView()->addSubview(m_documentView);
}

STDocumentPtr ChatRichTextCell::layoutDocument(const MsgBasePtr& message)
{
    const auto content = richContent(message);
    if (!content)
        return nullptr;
    if (!content->document)
        content->document = std::make_shared<STDocument>(QList<STElementPtr>{STTextElement::elementWithText(message->decodeText)});
    STDocument& document = *content->document;
    if (!document.builder()) {
        auto attribute = std::make_shared<STElementAttribute>();
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(int(kFontSize));
        attribute->font = font;
        attribute->textColor = message->isSendByMe ? QColor(Qt::white) : kReceivedTextColor;
        attribute->maximunLineSpacing = kLineSpacing;
        attribute->minimunLineSpacing = kLineSpacing;
        document.setAttribute(attribute);
        document.setBuilder(std::make_unique<STAttributedStringBuilder>(&document, QSizeF(kLayoutWidth, kLayoutHeight)));
        document.build();
    } else if (!document.frame() || content->needRecalculateHeight()) {
        // A picture arrived: the kept text is laid out again with the pictures' new sizes.
        document.build();
    }
    return content->document;
}

double ChatRichTextCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = richContent(message);
    if (!content)
        return 0;
    if (content->cellHeight() > 0 && !content->needRecalculateHeight())
        return content->cellHeight();
    const STDocumentPtr document = layoutDocument(message);
    // The text with 20 points around it in a bubble at least 44 high, and 20 more for the row; a
    // row is never lower than the one of a single line (44 + 20 + 20).
    const double height = std::max(document->size().height() + 20, 44.0 + 20) + 20;
    content->setCellHeight(height);
    content->setNeedRecalculateHeight(false);
    return height;
}

std::shared_ptr<STLinkElement> ChatRichTextCell::firstWebLink(const STDocumentPtr& document)
{
    if (!document)
        return nullptr;
    for (const STElementPtr& element : document->childElements()) {
        const auto text = std::dynamic_pointer_cast<STTextElement>(element);
        if (!text)
            continue;
        for (const std::shared_ptr<STLinkElement>& link : text->linkElementArray())
            if (link && !link->linkText.isEmpty())
                return link;
    }
    return nullptr;
}

void ChatRichTextCell::willShowMessage(const MsgBasePtr& message)
{
    QElapsedTimer started;
    started.start();
    const STDocumentPtr document = layoutDocument(message);
    const QSizeF size = document ? document->size() : QSizeF();
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(QPointF(message->isSendByMe ? 15 : 20, 10), size));
    UIView* bubble = chatContentView()->longPressView();
    bubble->setFrame(QRectF(bubble->frame().topLeft(), QSizeF(size.width() + 35, size.height() + 20)));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
    LOG_INFO("setChatMsg %f seconds", started.nsecsElapsed() / 1e9);
}

UIView* ChatRichTextCell::viewForElement(const STElementPtr& element)
{
    if (const auto picture = std::dynamic_pointer_cast<STImageElement>(element)) {
        auto* view = new STChatImageView();
        view->imageView()->layer()->setCornerRadius(10);
        view->setClipsToBounds(true);
        view->setUserInteractionEnabled(true);
        view->setDelegate(this);
        // The file decides: on the device is 2. A picture that is missing stays as it was
        // (fetching, or failed so that a tap fetches it again) unless it claimed to be there.
        if (isPictureOnDevice(*picture))
            picture->setDownloadStatus(STImageElement::OnDevice);
        else if (picture->downloadStatus() == STImageElement::OnDevice)
            picture->setDownloadStatus(STImageElement::NotOnDevice);
        picture->reset();
        view->showImageElement(picture);
        return view;
    }
    if (const auto face = std::dynamic_pointer_cast<STFaceElement>(element)) {
        auto* view = new STChatImageView();
        view->setClipsToBounds(true);
        view->imageView()->setImage(UIImage(face->image().firstFrame(), face->image().firstFrame().devicePixelRatio()));
        return view;
    }
    if (const auto link = std::dynamic_pointer_cast<STLinkElement>(element)) {
        auto* button = new STLinkButton();
        button->setElement(link);
        button->highlightColor = QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);
        QPointer<ChatRichTextCell> guard = this;
        button->addAction(UIControlEvent::TouchUpInside, [guard](UIControl* control, UIEvent*) {
            if (guard)
                guard->linkPushed(static_cast<STLinkButton*>(control));
        });
        return button;
    }
    return nullptr;
}

ChatRichTextCellDelegate* ChatRichTextCell::richTextDelegate() const
{
    return dynamic_cast<ChatRichTextCellDelegate*>(delegate());
}

void ChatRichTextCell::linkPushed(STLinkButton* button)
{
    if (ChatRichTextCellDelegate* target = richTextDelegate(); target && button && message())
        target->linkButtonDidClick(message(), button->element());
}

void ChatRichTextCell::imageViewDidClick(const std::shared_ptr<STImageElement>& element)
{
    if (ChatRichTextCellDelegate* target = richTextDelegate(); target && message())
        target->imageViewDidClick(message(), element);
}

void ChatRichTextCell::menuItemOpenLink()
{
    const auto content = richContent(message());
    const std::shared_ptr<STLinkElement> link = content ? firstWebLink(content->document) : nullptr;
    if (ChatRichTextCellDelegate* target = richTextDelegate(); target && link)
        target->linkButtonDidClick(message(), link);
}

void ChatRichTextCell::showMenuItems(const QList<std::pair<QString, std::function<void()>>>& items)
{
    QList<std::pair<QString, std::function<void()>>> shown = items;
    const auto content = richContent(message());
    if (!shown.isEmpty() && (menuTypeMask() & CellHandler::MenuCopy) && content && firstWebLink(content->document))
        shown[0] = {QStringLiteral("打开链接"), [this] { menuItemOpenLink(); }};
    MessageCell::showMenuItems(shown);
}
