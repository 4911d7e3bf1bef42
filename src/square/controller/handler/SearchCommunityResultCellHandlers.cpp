#include "square/controller/handler/SearchCommunityResultCellHandlers.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/view/SearchCommunityResultCell.h"
#include "square/view/SearchEmplyCell.h"

#include "uikit/UITableView.h"

namespace {

SearchCommunityResultCell* communityResultCell(UITableView* tableView)
{
    if (auto* cell = dynamic_cast<SearchCommunityResultCell*>(
            tableView->dequeueReusableCellWithIdentifier(SearchCommunityResultCell::kReuseIdentifier)))
        return cell;
    return ZqBaseTableViewCell::create<SearchCommunityResultCell>(UITableViewCellStyle::Default,
                                                                  SearchCommunityResultCell::kReuseIdentifier);
}

} // namespace

UITableViewCell* SearchCommunityRowsCellHandler::emptyCell(UITableView* tableView)
{
    if (auto* cell = dynamic_cast<SearchEmplyCell*>(tableView->dequeueReusableCellWithIdentifier(kEmptyIdentifier)))
        return cell;
    return ZqBaseTableViewCell::create<SearchEmplyCell>(UITableViewCellStyle::Default, kEmptyIdentifier);
}

std::shared_ptr<CommunityDetailInfo> SearchCommunityRowsCellHandler::communityAt(const NSIndexPath& indexPath, const QVariant& data)
{
    const QList<std::shared_ptr<CommunityDetailInfo>> communities = data.value<SearchCommunityRows>().communities;
    return indexPath.row() >= 0 && indexPath.row() < communities.size() ? communities.at(indexPath.row()) : nullptr;
}

void SearchCommunityRowsCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    const std::shared_ptr<CommunityDetailInfo> community = communityAt(indexPath, data);
    if (!community) {
        ZqBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    pushSquareScreen(controller(), [&](LifeSquareContract& square) {
        return square.CreateJumpToCommunityHomeViewControllerWithCommunityID(community->communityId, community->name);
    });
}

UITableViewCell* SearchHotWordCommunityResultCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                                const NSIndexPath& indexPath,
                                                                                const QVariant& data)
{
    const SearchCommunityRows rows = data.value<SearchCommunityRows>();
    if (rows.communities.isEmpty())
        return emptyCell(tableView);
    SearchCommunityResultCell* cell = communityResultCell(tableView);
    cell->drawCellWithCommunityInfo(communityAt(indexPath, data), rows.hotWords);
    return cell;
}

qint64 SearchCategoryCommmunityResultCellHandler::numberOfRowsInSection(UITableView*, qint64, const QVariant& data)
{
    const qsizetype count = data.value<SearchCommunityRows>().communities.size();
    return count > 0 ? count : 1;
}

double SearchCategoryCommmunityResultCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath&,
                                                                          const QVariant& data)
{
    return data.value<SearchCommunityRows>().communities.isEmpty() ? tableView->frame().height() : kRowHeight;
}

UITableViewCell* SearchCategoryCommmunityResultCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                                  const NSIndexPath& indexPath,
                                                                                  const QVariant& data)
{
    if (data.value<SearchCommunityRows>().communities.isEmpty())
        return emptyCell(tableView);
    SearchCommunityResultCell* cell = communityResultCell(tableView);
    cell->drawCellWithCommunityInfo(communityAt(indexPath, data));
    return cell;
}
