#include "weibo/handler/PraiseWeiboCellHandler.h"

#include "weibo/view/PraiseWeiboCell.h"

PraiseWeiboCellHandler::PraiseWeiboCellHandler()
    : m_praiseWeiboCellForHeight(
          ZqBaseTableViewCell::create<PraiseWeiboCell>(UITableViewCellStyle::Default, QStringLiteral("praiseWeiboCellForHeight")))
{
}

PraiseWeiboCellHandler::~PraiseWeiboCellHandler() = default;

double PraiseWeiboCellHandler::cellHeightForWeiboCell(const QVariant& data)
{
    const auto praise = data.value<YbQXEntpWeiboV2PraisorsMeUserPtr>();
    const YbQXEntpWeiboV2TopicPtr topic = praise ? praise->topic : nullptr;
    if (!topic)
        return m_praiseWeiboCellForHeight->cellHeightForWeiboCell(data);
    if (topic->fTVCellHeight == 0)
        topic->fTVCellHeight = m_praiseWeiboCellForHeight->cellHeightForWeiboCell(data);
    return topic->fTVCellHeight;
}

UITableViewCell* PraiseWeiboCellHandler::cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath&)
{
    auto* cell = dequeueOrMakeCell<PraiseWeiboCell>(tableView, PraiseWeiboCell::kReuseIdentifier);
    cell->drawCellWithData(data);
    wireAvatarAndTopic(cell);
    return cell;
}
