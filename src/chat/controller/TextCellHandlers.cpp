#include "chat/controller/TextCellHandlers.h"

#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "chat/view/ChatDynamicTextCell.h"
#include "chat/view/ChatPlainTextCell.h"
#include "chat/view/ChatTypingCell.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "message/content/MessageContentDynamic.h"
#include "message/content/MessageContentText.h"

#include "chat/controller/detail/DequeueCell.h"



using chat_detail::dequeueCell;

double TypingCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && message->type == ChatMsgDecorator::kTypingType)
        return ChatTypingCell::cellHeight();
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* TypingCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message || message->type != ChatMsgDecorator::kTypingType)
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = dequeueCell<ChatTypingCell>(tableView, QStringLiteral("ChatTypingCell"));
    cell->startAnimating();
    return cell;
}

double DynamicCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && std::dynamic_pointer_cast<MessageContentDynamic>(message->content))
        return ChatDynamicTextCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* DynamicCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentDynamic>(message->content))
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = dequeueCell<ChatDynamicTextCell>(tableView, QStringLiteral("ChatDynamicTextCell"));
    cell->showMessage(message);
    return cell;
}

bool PlainTextCellHandler::servesAsTail(const MsgBasePtr& message) const
{
    return message && message->content && !message->decodeText.isEmpty();
}

double PlainTextCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (const double height = ChatPlainTextCell::cellHeightForMsg(message); height > 0)
        return height;
    if (const double height = CellHandler::cellHeightForMessage(message); height > 0)
        return height;
    return servesAsTail(message) ? ChatPlainTextCell::cellHeightForDisplayText(message) : 0;
}

UITableViewCell* PlainTextCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message)
        return CellHandler::cellRowForMessage(message, tableView);
    if (!std::dynamic_pointer_cast<MessageContentPlainText>(message->content)) {
        if (UITableViewCell* cell = CellHandler::cellRowForMessage(message, tableView))
            return cell;
        if (!servesAsTail(message))
            return nullptr;
    }
    return chat_detail::handlerRow<ChatPlainTextCell>(this, tableView, QStringLiteral("ChatPlainTextCell"), message);
}

double TextCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && std::dynamic_pointer_cast<MessageContentRichText>(message->content))
        return ChatTextCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* TextCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentRichText>(message->content))
        return CellHandler::cellRowForMessage(message, tableView);
    const QString identifier = QStringLiteral("ChatTextCell");
    auto* cell = dynamic_cast<ChatTextCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new ChatTextCell(UITableViewCellStyle::Subtitle, identifier);
        cell->setDelegate(this);
        if (MessageViewController* screen = controller())
            cell->setContentType(screen->contentType());
    }
    cell->setMenuTypeMask(MessageCell::isPublicServiceMessage(message) ? MessageCell::kPublicServiceMenuMask
                                                                       : m_menuTypeMask);
    cell->showMessage(message);
    return cell;
}

void TextCellHandler::imageDidClick(const QString& link, const std::shared_ptr<MessageContentRichText>& content)
{
    MessageViewController* screen = controller();
    if (!screen || !content)
        return;
    QList<PhotoRecordPtr> thumbs;
    for (const QString& url : content->thumbPictureWebURLs())
        thumbs.append(PhotoRecord::photoWithURL(QUrl(url)));
    QList<PhotoRecordPtr> photos;
    for (const QString& url : content->realSizePictureWebURLs())
        photos.append(PhotoRecord::photoWithURL(QUrl(url)));
    MultiPhotoViewController* browser = MultiPhotoViewController::initWithImage(photos, thumbs, 0, QString());
    browser->setPhotoIndex(content->indexOfPictures(link));
    zq_pushViewController(screen, browser, true);
}

std::optional<QUrl> TextCellHandler::browsableURL(const QString& link)
{
    return zq_browsable_link::browsableURL(link);
}

void TextCellHandler::urlLinkDidClick(const QString& link)
{
    openInBrowser(controller(), link);
}

bool TextCellHandler::openInBrowser(MessageViewController* screen, const QString& link)
{
    return zq_browsable_link::openInBrowser(screen, link);
}
