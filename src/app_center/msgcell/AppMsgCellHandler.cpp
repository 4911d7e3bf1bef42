#include "app_center/msgcell/AppMsgCellHandler.h"

#include "app_center/AppRequestNet.h"
#include "app_center/msgcell/AppMsgScreen.h"

#include "message/ChatMsg.h"
#include "message/content/MessageContentText.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoader.h"

#include "richtext/STElement.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIViewController.h"

#include <mutex>
#include <typeinfo>

namespace {

struct RichTextRowSlot {
    std::mutex lock;
    AppMsgCellHandler::RichTextRow row; // guarded by lock
};

RichTextRowSlot& richTextRowSlot()
{
    static RichTextRowSlot slot;
    return slot;
}

AppMsgCellHandler::RichTextRow richTextRow()
{
    RichTextRowSlot& slot = richTextRowSlot();
    const std::lock_guard guard(slot.lock);
    return slot.row;
}

} // namespace

void AppMsgCellHandler::setRichTextRow(RichTextRow row)
{
    RichTextRowSlot& slot = richTextRowSlot();
    const std::lock_guard guard(slot.lock);
    slot.row = std::move(row);
}

AppMsgCellHandler::AppMsgCellHandler(std::unique_ptr<AppMsgCellHandler> successor) : m_successor(std::move(successor)) {}

AppMsgCellHandler::~AppMsgCellHandler()
{
    for (const auto& load : std::as_const(m_avatarLoads))
        if (load)
            load->cancel();
}

AppMsgScreen* AppMsgCellHandler::controller() const
{
    return m_controllerLife ? m_controller : nullptr;
}

void AppMsgCellHandler::setController(AppMsgScreen* controller)
{
    m_controller = controller;
    m_controllerLife = controller ? controller->viewController() : nullptr;
}

void AppMsgCellHandler::setControllerForChain(AppMsgScreen* controller)
{
    for (AppMsgCellHandler* link = this; link; link = link->successor())
        link->setController(controller);
}

bool AppMsgCellHandler::servesRichTextRows() const
{
    return typeid(*this) == typeid(AppMsgCellHandler);
}

bool AppMsgCellHandler::isRichTextMessage(const MsgBasePtr& message)
{
    return message && std::dynamic_pointer_cast<MessageContentRichText>(message->content) != nullptr;
}

double AppMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (servesRichTextRows() && isRichTextMessage(message)) {
        const RichTextRow row = richTextRow();
        return row.height ? row.height(message) : 0;
    }
    return m_successor ? m_successor->cellHeightForMessage(message) : 0;
}

UITableViewCell* AppMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (servesRichTextRows() && isRichTextMessage(message)) {
        const RichTextRow row = richTextRow();
        return row.cell ? row.cell(message, tableView, *this) : nullptr;
    }
    return m_successor ? m_successor->cellRowForMessage(message, tableView) : nullptr;
}

void AppMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    if (servesRichTextRows() && isRichTextMessage(message))
        return; // a rich-text row opens nothing; its links do
    if (m_successor)
        m_successor->didSelectRow(message);
}

std::optional<bool> AppMsgCellHandler::setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message)
{
    auto* imageView = dynamic_cast<UIImageView*>(avatar);
    const auto appMessage = std::dynamic_pointer_cast<ChatMsg>(message);
    if (!imageView)
        return false;
    if (const auto earlier = m_avatarLoads.take(imageView))
        earlier->cancel();
    imageView->setImage(UIImage::imageNamed(QStringLiteral("app_default.png")));
    if (!appMessage)
        return true;
    const QUrl iconUrl(AppRequestNet::instance()->getAppIcon(appMessage->appId, appMessage->appCode, 1));
    if (iconUrl.isEmpty())
        return true;
    const QPointer<UIImageView> target(imageView);
    m_avatarLoads.insert(imageView, ImageLoader::sharedManager().loadImageWithURL(
                                        iconUrl, {}, {},
                                        [target](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
                                            if (target && finished && !image.isNull())
                                                target->setImage(image);
                                        }));
    return true;
}

void AppMsgCellHandler::linkButtonDidClick(const MsgBasePtr& /*message*/, const std::shared_ptr<STLinkElement>& element)
{
    if (!element || element->linkText.isEmpty())
        return;
    AppMsgScreen* screen = controller();
    if (!screen)
        return;
    zq_browsable_link::openInBrowser(screen->viewController(), element->linkText);
}

void AppMsgCellHandler::actionTapOnChatContentView(MessageCell* cell)
{
    selectFromCell(cell);
}

void AppMsgCellHandler::avatarDidClick(MessageCell* cell)
{
    selectFromCell(cell);
}

void AppMsgCellHandler::selectFromCell(MessageCell* cell)
{
    if (!cell || !cell->message())
        return;
    AppMsgScreen* screen = controller();
    AppMsgCellHandler* head = screen && screen->cellHandler() ? screen->cellHandler() : this;
    head->didSelectRow(cell->message());
}

void AppMsgCellHandler::pushFromController(UIViewController* screen)
{
    if (!screen)
        return;
    AppMsgScreen* from = controller();
    if (!from || !from->viewController()) {
        delete screen; // the message screen has gone: nothing to show it from
        return;
    }
    zq_pushViewController(from->viewController(), screen, true);
}
