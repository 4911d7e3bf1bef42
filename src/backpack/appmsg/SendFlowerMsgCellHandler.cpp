#include "backpack/appmsg/SendFlowerMsgCellHandler.h"

#include "backpack/core/BackPackInterface.h"

#include "app_center/msgcell/AppMsgScreen.h"

#include "im/IMInterface.h"
#include "message/content/MessageContentSendFlower.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/view/AvatarWithUid.h"

#include "uikit/UITableView.h"

namespace {

constexpr qint64 kFallingFlowerType = 2;

std::shared_ptr<MessageContentSendFlower> flowerOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentSendFlower>(message->content) : nullptr;
}

} // namespace

double SendFlowerMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (const auto flower = flowerOf(message))
        return SendFlowerMsgCell::cellHeightForSTDocument(flower->document);
    return successor() ? successor()->cellHeightForMessage(message) : 0;
}

UITableViewCell* SendFlowerMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    const auto flower = flowerOf(message);
    if (!flower)
        return successor() ? successor()->cellRowForMessage(message, tableView) : nullptr;
    if (flower->type == kFallingFlowerType)
        fallFlower();
    auto* cell = dynamic_cast<SendFlowerMsgCell*>(tableView->dequeueReusableCellWithIdentifier(SendFlowerMsgCell::kReuseIdentifier));
    if (!cell) {
        cell = new SendFlowerMsgCell(UITableViewCellStyle::Subtitle, SendFlowerMsgCell::kReuseIdentifier);
        cell->delegate = this;
        cell->setBackgroundColor(Qt::transparent);
    }
    cell->qwUid = flower->senderUid;
    setAvatarWithUid(cell->avatarImageView(), flower->senderUid);
    cell->setSendFlowerDocumentView(flower->document);
    return cell;
}

void SendFlowerMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    const auto flower = flowerOf(message);
    if (flower && flower->type == kFallingFlowerType) {
        fallFlower();
        return;
    }
    if (successor())
        successor()->didSelectRow(message);
}

void SendFlowerMsgCellHandler::onSendFlowerAction(std::uint64_t uid)
{
    const auto backpack = BackPackInterface::backPackInterface();
    AppMsgScreen* screen = controller();
    if (!backpack || !screen || !screen->viewController())
        return;
    backpack->sendFlowerWithUid(uid, QString(), screen->viewController(), nullptr);
}

void SendFlowerMsgCellHandler::onOpenPersonHomeViewController(std::uint64_t uid)
{
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    pushFromController(home->createYbQXVwCtrlPeopleHome(uid, QString()));
}

void SendFlowerMsgCellHandler::onThankFlowerAction(std::uint64_t uid)
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (!im)
        return;
    const QVariantMap thankParam{{QStringLiteral("itemType"), kFlowerItemType},
                                 {QStringLiteral("uid"), QVariant::fromValue(uid)},
                                 {QStringLiteral("thankType"), 0}};
    pushFromController(im->createFlowerThanksChatController(uid, thankParam));
}
