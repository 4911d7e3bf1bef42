#include "square/controller/appmsg/LifeNoticeMsgCellHandlers.h"

#include "square/core/LifeSquareContract.h"
#include "square/view/appmsg/LifeDefaultMsgCell.h"

#include "message/content/MessageContentCommunity.h"
#include "message/content/MessageContentTeamCreate.h"

#include "uikit/UILabel.h"
#include "uikit/UIImageView.h"

double LifeNoticeMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentLife> notice = noticeOf(message);
    if (!notice)
        return AppMsgCellHandler::cellHeightForMessage(message);
    return LifeDefaultMsgCell::cellHeightForSTDocument(notice->document());
}

UITableViewCell* LifeNoticeMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    const std::shared_ptr<MessageContentLife> notice = noticeOf(message);
    if (!notice)
        return AppMsgCellHandler::cellRowForMessage(message, tableView);
    LifeDefaultMsgCell* cell = LifeDefaultMsgCell::dequeue(tableView);
    cell->setAvatarURL(notice->avatar);
    cell->nameLabel()->setText(notice->name);
    cell->setDocument(notice->document());
    cell->arrowImageView()->setHidden(!showsArrow(*notice));
    return cell;
}

void LifeNoticeMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentLife> notice = noticeOf(message);
    if (!notice) {
        AppMsgCellHandler::didSelectRow(message);
        return;
    }
    if (controller())
        pushFromController(screenFor(*notice));
}

namespace {

template<typename Content>
std::shared_ptr<MessageContentLife> noticeContentOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<Content>(message->content) : nullptr;
}

std::shared_ptr<LifeSquareContract> noticeSquare()
{
    return LifeSquareContract::lifeSquareInterface();
}

UIViewController* noticeCommunityHome(const MessageContentLife& notice)
{
    const auto life = noticeSquare();
    return life ? life->CreateJumpToCommunityHomeViewControllerWithCommunityID(notice.objectId, notice.name) : nullptr;
}

} // namespace

std::shared_ptr<MessageContentLife> CommunityCreateMsgCellHandler::noticeOf(const MsgBasePtr& message) const
{
    return noticeContentOf<MessageContentCommunityCreate>(message);
}

bool CommunityCreateMsgCellHandler::showsArrow(const MessageContentLife&) const
{
    return true;
}

UIViewController* CommunityCreateMsgCellHandler::screenFor(const MessageContentLife& notice) const
{
    if (static_cast<const MessageContentCommunityCreate&>(notice).success)
        return noticeCommunityHome(notice);
    const auto life = noticeSquare();
    return life ? life->setCreateCommunityViewController() : nullptr;
}

std::shared_ptr<MessageContentLife> JoinCommunityResultMsgCellHandler::noticeOf(const MsgBasePtr& message) const
{
    return noticeContentOf<MessageContentJoinCommunityResult>(message);
}

bool JoinCommunityResultMsgCellHandler::showsArrow(const MessageContentLife& notice) const
{
    return static_cast<const MessageContentJoinCommunityResult&>(notice).success;
}

UIViewController* JoinCommunityResultMsgCellHandler::screenFor(const MessageContentLife& notice) const
{
    return showsArrow(notice) ? noticeCommunityHome(notice) : nullptr;
}

std::shared_ptr<MessageContentLife> TeamCreateMsgCellHandler::noticeOf(const MsgBasePtr& message) const
{
    return noticeContentOf<MessageContentTeamCreate>(message);
}

bool TeamCreateMsgCellHandler::showsArrow(const MessageContentLife&) const
{
    return true;
}

UIViewController* TeamCreateMsgCellHandler::screenFor(const MessageContentLife& notice) const
{
    const auto life = noticeSquare();
    if (!life)
        return nullptr;
    if (static_cast<const MessageContentTeamCreate&>(notice).success)
        return life->CreateTeamSideMenuViewControllerTeamID(notice.objectId, notice.name);
    return life->setCreateTeamViewController();
}
