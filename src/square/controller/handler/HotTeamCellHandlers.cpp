#include "square/controller/handler/HotTeamCellHandlers.h"

#include "square/controller/CategoryTeamsViewController.h"
#include "square/controller/detail/SquareScreenPush.h"
#include "square/view/HotGroupCategoryCell.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Log.h"

#include <QPointer>

namespace {

HotTeamLists listsOfHotTeam(const QVariant& data)
{
    return data.value<HotTeamLists>();
}

UITableViewCell* passCellHotTeam(ZqBaseCellHandler* handler, UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    return handler->nextHandler() ? handler->nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                                  : handler->ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

double passHeightHotTeam(ZqBaseCellHandler* handler, UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    return handler->nextHandler() ? handler->nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

qint64 passRowsHotTeam(ZqBaseCellHandler* handler, UITableView* tableView, qint64 section, const QVariant& data)
{
    return handler->nextHandler() ? handler->nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

void passSelectionHotTeam(ZqBaseCellHandler* handler, UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (handler->nextHandler())
        handler->nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

bool isEmptyRowHotTeam(const HotTeamLists& lists, const NSIndexPath& indexPath)
{
    return indexPath.section() == 0 && lists.hotTeams.isEmpty();
}

bool isTitleRowHotTeam(const HotTeamLists& lists, const NSIndexPath& indexPath)
{
    if (indexPath.row() != 0)
        return false;
    return indexPath.section() == 0 ? !lists.hotTeams.isEmpty() : !lists.categories.isEmpty();
}

std::shared_ptr<TeamInfo> hotTeamAtHotTeam(const HotTeamLists& lists, const NSIndexPath& indexPath)
{
    const qint64 index = indexPath.row() - 1;
    if (indexPath.section() != 0 || index < 0 || index >= lists.shownHotTeams())
        return nullptr;
    return lists.hotTeams.at(index);
}

bool isGridRowHotTeam(const HotTeamLists& lists, const NSIndexPath& indexPath)
{
    return indexPath.section() == 1 && indexPath.row() >= 1 && !lists.categories.isEmpty();
}

// The browse screen the page lives in, else the page.
UIViewController* parentOfHotTeam(UIViewController* page)
{
    UIViewController* parent = page ? page->parentViewController() : nullptr;
    return parent && !dynamic_cast<UINavigationController*>(parent) ? parent : page;
}

} // namespace

qint64 HotTeamEmptyCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == 0 && listsOfHotTeam(data).hotTeams.isEmpty())
        return 1;
    return passRowsHotTeam(this, tableView, section, data);
}

double HotTeamEmptyCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    return isEmptyRowHotTeam(listsOfHotTeam(data), indexPath) ? kHeight : passHeightHotTeam(this, tableView, indexPath, data);
}

UITableViewCell* HotTeamEmptyCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                const QVariant& data)
{
    if (!isEmptyRowHotTeam(listsOfHotTeam(data), indexPath))
        return passCellHotTeam(this, tableView, indexPath, data);
    auto* cell = dynamic_cast<HotTeamEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(HotTeamEmptyCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<HotTeamEmptyCell>(UITableViewCellStyle::Default, HotTeamEmptyCell::kReuseIdentifier);
        cell->setDelegate(this);
    }
    return cell;
}

void HotTeamEmptyCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                      const QVariant& data)
{
    if (!isEmptyRowHotTeam(listsOfHotTeam(data), indexPath))
        passSelectionHotTeam(this, tableView, indexPath, data);
}

void HotTeamEmptyCellHandler::createButtonClick()
{
    pushSquareScreen(parentOfHotTeam(controller()), [](LifeSquareContract& square) { return square.setCreateTeamViewController(); });
}

qint64 HotTeamTitleCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    return passRowsHotTeam(this, tableView, section, data);
}

double HotTeamTitleCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    return isTitleRowHotTeam(listsOfHotTeam(data), indexPath) ? kHeight : passHeightHotTeam(this, tableView, indexPath, data);
}

UITableViewCell* HotTeamTitleCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                const QVariant& data)
{
    if (!isTitleRowHotTeam(listsOfHotTeam(data), indexPath))
        return passCellHotTeam(this, tableView, indexPath, data);
    auto* cell = dynamic_cast<HotGroupTitleCell*>(tableView->dequeueReusableCellWithIdentifier(HotGroupTitleCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<HotGroupTitleCell>(UITableViewCellStyle::Default, HotGroupTitleCell::kReuseIdentifier);
    const bool hotTeams = indexPath.section() == 0;
    cell->titleBackImageView()->setImage(
        UIImage::imageNamed(hotTeams ? QStringLiteral("square_postcell_top.png") : QStringLiteral("hot_group_categroy.png")));
    cell->groupTitleLabel()->setText(hotTeams ? QStringLiteral("热门小组") : QStringLiteral("全部分类"));
    return cell;
}

void HotTeamTitleCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                      const QVariant& data)
{
    if (!isTitleRowHotTeam(listsOfHotTeam(data), indexPath))
        passSelectionHotTeam(this, tableView, indexPath, data);
}

qint64 HotTeamCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    const HotTeamLists lists = listsOfHotTeam(data);
    if (section == 0 && !lists.hotTeams.isEmpty())
        return lists.shownHotTeams() + 1;
    return passRowsHotTeam(this, tableView, section, data);
}

double HotTeamCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    return hotTeamAtHotTeam(listsOfHotTeam(data), indexPath) ? kHeight : passHeightHotTeam(this, tableView, indexPath, data);
}

UITableViewCell* HotTeamCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    const HotTeamLists lists = listsOfHotTeam(data);
    const auto team = hotTeamAtHotTeam(lists, indexPath);
    if (!team)
        return passCellHotTeam(this, tableView, indexPath, data);
    auto* cell = dynamic_cast<HotGroupCell*>(tableView->dequeueReusableCellWithIdentifier(HotGroupCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<HotGroupCell>(UITableViewCellStyle::Default, HotGroupCell::kReuseIdentifier);
    cell->drawCellWithTeamInfo(team, indexPath.row() != lists.shownHotTeams());
    return cell;
}

void HotTeamCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (const auto team = hotTeamAtHotTeam(listsOfHotTeam(data), indexPath)) {
        LOG_INFO("跳转到小组主页");
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.CreateTeamSideMenuViewControllerTeamID(team->teamId, team->name);
        });
    }
    passSelectionHotTeam(this, tableView, indexPath, data);
}

qint64 AllTeamCategoryCellHandler::numberOfRowsInSection(UITableView*, qint64 section, const QVariant& data)
{
    return section == 1 && !listsOfHotTeam(data).categories.isEmpty() ? 2 : 0;
}

double AllTeamCategoryCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    const HotTeamLists lists = listsOfHotTeam(data);
    if (isGridRowHotTeam(lists, indexPath))
        return HotGroupCategoryCell::calculateCellHeightWithCateCount(lists.categories.size());
    return passHeightHotTeam(this, tableView, indexPath, data);
}

UITableViewCell* AllTeamCategoryCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                   const QVariant& data)
{
    const HotTeamLists lists = listsOfHotTeam(data);
    if (!isGridRowHotTeam(lists, indexPath))
        return passCellHotTeam(this, tableView, indexPath, data);
    auto* cell = dynamic_cast<HotGroupCategoryCell*>(
        tableView->dequeueReusableCellWithIdentifier(HotGroupCategoryCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<HotGroupCategoryCell>(UITableViewCellStyle::Default,
                                                                 HotGroupCategoryCell::kReuseIdentifier);
    // Set at every draw, so a tap opens the category shown at the tapped place now.
    pushToCategoryTeamList(cell, lists.categories);
    cell->drawCellWithCategories(lists.categories);
    return cell;
}

void AllTeamCategoryCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                         const QVariant& data)
{
    passSelectionHotTeam(this, tableView, indexPath, data);
}

void AllTeamCategoryCellHandler::pushToCategoryTeamList(HotGroupCategoryCell* cell,
                                                        const QList<std::shared_ptr<CategoryInfo>>& categories)
{
    const QPointer<UIViewController> page(controller());
    cell->clickBlock = [page, categories](quint64 index) {
        if (!page || index >= quint64(categories.size()) || !categories.at(qsizetype(index)))
            return;
        UIViewController* browse = parentOfHotTeam(page);
        UINavigationController* navigation = browse ? browse->navigationController() : nullptr;
        if (!navigation)
            return;
        const auto& category = categories.at(qsizetype(index));
        navigation->pushViewController(CategoryTeamsViewController::initWithCategoryId(category->categoryId, category->name), true);
    };
}
