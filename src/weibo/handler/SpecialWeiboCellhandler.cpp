#include "weibo/handler/SpecialWeiboCellhandler.h"

#include "weibo/view/SpecialWeiboCell.h"

SpecialWeiboCellhandler::SpecialWeiboCellhandler()
    : m_specialWeiboCellForHeight(
          ZqBaseTableViewCell::create<SpecialWeiboCell>(UITableViewCellStyle::Default, QStringLiteral("specialWeiboCellForHeight")))
{
}

SpecialWeiboCellhandler::~SpecialWeiboCellhandler() = default;

bool SpecialWeiboCellhandler::serves(const YbQXEntpWeiboV2TopicPtr& topic)
{
    return topic && topic->category == YbQXEntpWeiboV2Topic::kCategoryRanking;
}

double SpecialWeiboCellhandler::cellHeightForWeiboCell(const QVariant& data)
{
    const auto topic = data.value<YbQXEntpWeiboV2TopicPtr>();
    if (!serves(topic))
        return successor() ? successor()->cellHeightForWeiboCell(data) : 0;
    if (topic->fTVCellHeight == 0)
        topic->fTVCellHeight = m_specialWeiboCellForHeight->cellHeightForWeiboCell(data);
    return topic->fTVCellHeight;
}

UITableViewCell* SpecialWeiboCellhandler::cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!serves(data.value<YbQXEntpWeiboV2TopicPtr>()))
        return successor() ? successor()->cellRowForWeiboCell(data, tableView, indexPath)
                           : BaseWeiboCellHandler::cellRowForWeiboCell(data, tableView, indexPath);
    auto* cell = dequeueOrMakeCell<SpecialWeiboCell>(tableView, SpecialWeiboCell::kReuseIdentifier);
    cell->drawCellWithData(data);
    return cell;
}
