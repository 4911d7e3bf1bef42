#include "chat/controller/PictureCellHandlers.h"

#include "chat/controller/MessageViewController.h"
#include "chat/view/ChatCatCell.h"

#include "message/content/MessageContentMedia.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

namespace {

// A cell of the handler's kind: dequeued, or made with the class name as reuse identifier,
// the handler as its delegate and the screen's content type.
template<typename Cell>
Cell* handlerCell(CellHandler* handler, UITableView* tableView, const QString& identifier)
{
    if (auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    auto* cell = new Cell(UITableViewCellStyle::Subtitle, identifier);
    cell->setDelegate(handler);
    if (MessageViewController* screen = handler->controller())
        cell->setContentType(screen->contentType());
    return cell;
}

MultiPhotoViewController* browserFor(const QUrl& picture, const QUrl& thumb)
{
    return MultiPhotoViewController::initWithImage({PhotoRecord::photoWithURL(picture)}, {PhotoRecord::photoWithURL(thumb)}, 0,
                                                   QString());
}

} // namespace

double PictureCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && std::dynamic_pointer_cast<MessageContentPicture>(message->content))
        return ChatPictureCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* PictureCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentPicture>(message->content))
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = handlerCell<ChatPictureCell>(this, tableView, QStringLiteral("ChatPictureCell"));
    cell->setPicDelegate(this);
    cell->setMenuTypeMask(MessageCell::isPublicServiceMessage(message) ? MessageCell::kPublicServiceMenuMask
                                                                       : ChatPictureCell::kDefaultMenuMask);
    cell->showMessage(message);
    return cell;
}

void PictureCellHandler::chatImageDidClick(const std::shared_ptr<MessageContentPicture>& content, bool isSendByMe,
                                           UIImageView* view)
{
    MessageViewController* screen = controller();
    if (!screen || !content)
        return;
    const QUrl thumb = isSendByMe && content->isThumbPictureExistInDocumentCache()
                           ? QUrl::fromLocalFile(content->thumbPictureLocalURL())
                           : QUrl(content->thumbPictureWebURL());
    const QUrl picture = isSendByMe && content->isRealSizePicktureExistInDocumentCache()
                             ? QUrl::fromLocalFile(content->realSizePictureLocalURL())
                             : QUrl(content->realSizePictureWebURL());
    MultiPhotoViewController* browser = browserFor(picture, thumb);
    browser->setPhotoIndex(0);
    if (view)
        browser->addAnimationViewArray({view});
    // The browser runs its own opening animation out of the picture.
    zq_pushViewController(screen, browser, false);
}

double CatCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && std::dynamic_pointer_cast<MessageContentCat>(message->content))
        return ChatCatCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* CatCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentCat>(message->content))
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = handlerCell<ChatCatCell>(this, tableView, QStringLiteral("ChatCatCell"));
    cell->showMessage(message);
    return cell;
}

double GifCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && std::dynamic_pointer_cast<MessageContentGif>(message->content))
        return ChatGifCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* GifCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentGif>(message->content))
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = handlerCell<ChatGifCell>(this, tableView, QStringLiteral("ChatGifCell"));
    cell->setGifDelegate(this);
    cell->showMessage(message);
    return cell;
}

void GifCellHandler::chatGifDidClick(const std::shared_ptr<MessageContentGif>& content, bool /*isSendByMe*/)
{
    MessageViewController* screen = controller();
    if (!screen || !content)
        return;
    zq_pushViewController(screen, browserFor(content->realSizeGifWebURL(), content->thumbGifWebURL()), true);
}
