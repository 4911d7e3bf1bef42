#include "backpack/appmsg/ExistItemMsgCellHandler.h"

#include "backpack/core/BackPackInterface.h"

#include "app_center/msgcell/AppMsgScreen.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "message/content/MessageContentExistItem.h"

#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

namespace {

std::function<void(int)>& mainTabSelector()
{
    static std::function<void(int)> selector;
    return selector;
}

std::shared_ptr<MessageContentExistItem> itemOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentExistItem>(message->content) : nullptr;
}

} // namespace

void ExistItemMsgCellHandler::setMainTabSelector(std::function<void(int tab)> selector)
{
    mainTabSelector() = std::move(selector);
}

double ExistItemMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (const auto item = itemOf(message))
        return ExistItemMsgCell::heightForCellWithText(item->content);
    return successor() ? successor()->cellHeightForMessage(message) : 0;
}

UITableViewCell* ExistItemMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    const auto item = itemOf(message);
    if (!item)
        return successor() ? successor()->cellRowForMessage(message, tableView) : nullptr;
    auto* cell = dynamic_cast<ExistItemMsgCell*>(tableView->dequeueReusableCellWithIdentifier(ExistItemMsgCell::kReuseIdentifier));
    if (!cell) {
        cell = new ExistItemMsgCell(UITableViewCellStyle::Subtitle, ExistItemMsgCell::kReuseIdentifier);
        cell->delegate = this;
        cell->setBackgroundColor(Qt::transparent);
        // The application's icon is set once, when the card is made.
        setAvatarImageViewCustomized(cell->avatarImageView(), message);
    }
    cell->setItemIconURL(item->iconurl);
    cell->setItemNumber(static_cast<std::int64_t>(item->count));
    if (item->color.isValid())
        cell->setTextMsg(item->content, item->color, item->textForColor);
    else
        cell->setTextMsg(item->content);
    if (item->type == 1)
        cell->topicButton()->setHidden(item->itemType == MessageContentExistItem::kHighlightedSentenceItemType);
    else if (item->type == 2)
        cell->topicButton()->setHidden(true);
    return cell;
}

void ExistItemMsgCellHandler::gotoBackpack()
{
    if (const auto backpack = BackPackInterface::backPackInterface())
        pushFromController(backpack->createBackPackViewController());
}

void ExistItemMsgCellHandler::gotoFriendCircle()
{
    AppMsgScreen* screen = controller();
    if (!screen || !screen->viewController())
        return;
    zq_popViewControllerAnimated(screen->viewController(), false, [] {
        if (mainTabSelector())
            mainTabSelector()(kFriendCircleTab);
    });
}
