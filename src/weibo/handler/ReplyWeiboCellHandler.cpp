#include "weibo/handler/ReplyWeiboCellHandler.h"

#include "weibo/view/ReplyWeiboCell.h"

ReplyWeiboCellHandler::ReplyWeiboCellHandler()
    : m_replyWeiboCellForHeight(
          ZqBaseTableViewCell::create<ReplyWeiboCell>(UITableViewCellStyle::Default, QStringLiteral("replyWeiboCellForHeight")))
{
}

ReplyWeiboCellHandler::~ReplyWeiboCellHandler() = default;

double ReplyWeiboCellHandler::cellHeightForWeiboCell(const QVariant& data)
{
    const auto reply = data.value<YbQXEntpWeiboV2ReplyPtr>();
    if (!reply)
        return m_replyWeiboCellForHeight->cellHeightForWeiboCell(data);
    if (reply->fTVCellHeight == 0)
        reply->fTVCellHeight = m_replyWeiboCellForHeight->cellHeightForWeiboCell(data);
    return reply->fTVCellHeight;
}

UITableViewCell* ReplyWeiboCellHandler::cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath&)
{
    auto* cell = dequeueOrMakeCell<ReplyWeiboCell>(tableView, ReplyWeiboCell::kReuseIdentifier);
    cell->drawCellWithData(data);
    wireAvatarAndTopic(cell);
    return cell;
}
