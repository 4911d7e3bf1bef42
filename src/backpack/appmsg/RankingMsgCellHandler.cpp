#include "backpack/appmsg/RankingMsgCellHandler.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/ranking/RankingListChatTableViewCell.h"

#include "message/content/MessageContentRanking.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"

#include "uikit/UITableView.h"

namespace {

std::shared_ptr<MessageContentRanking> rankingOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentRanking>(message->content) : nullptr;
}

} // namespace

double RankingMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (rankingOf(message))
        return RankingListChatTableViewCell::kHeight;
    return successor() ? successor()->cellHeightForMessage(message) : 0;
}

UITableViewCell* RankingMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    const auto ranking = rankingOf(message);
    if (!ranking)
        return successor() ? successor()->cellRowForMessage(message, tableView) : nullptr;
    auto* cell = dynamic_cast<RankingListChatTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(RankingListChatTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = new RankingListChatTableViewCell(UITableViewCellStyle::Subtitle, RankingListChatTableViewCell::kReuseIdentifier);
        cell->setBackgroundColor(Qt::transparent);
    }
    cell->setStrAppMsg(ranking->strAppMsg);
    return cell;
}

void RankingMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    if (!rankingOf(message)) {
        if (successor())
            successor()->didSelectRow(message);
        return;
    }
    doRankingList();
}

void RankingMsgCellHandler::doRankingList()
{
    const auto rankings = RankingListInterface::rankingListInterface();
    if (!rankings)
        return;
    if (UIViewController* home = rankings->createRankingListHomeWithRankType(RankingListInterface::kRankTypeFlower,
                                                                            RankingListMainParamsBean(),
                                                                            YbQXPhotoWallFilterCondition()))
        pushFromController(home);
}
