#include "square/controller/handler/CommunityBrowseCellHandlers.h"

#include "square/controller/SearchCommunityResultViewController.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/model/CommunityLists.h"
#include "square/view/RecommentCommunityCell.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Log.h"

#include <QPointer>

#include <optional>

namespace {

using CommunityRecords = QList<std::shared_ptr<CommunityInfo>>;

std::optional<CommunityRecords> recordsOfCommunity(const QVariant& data)
{
    if (!data.canConvert<CommunityRecords>() || data.metaType() != QMetaType::fromType<CommunityRecords>())
        return std::nullopt;
    return data.value<CommunityRecords>();
}

bool hasItemsCommunity(const QVariant& data)
{
    const auto records = recordsOfCommunity(data);
    return records && !records->isEmpty();
}

std::shared_ptr<CommunityInfo> recordAtCommunity(const QVariant& data, qint64 row)
{
    const auto records = recordsOfCommunity(data);
    return records && row >= 0 && row < records->size() ? records->at(row) : nullptr;
}

UIViewController* parentOfCommunity(UIViewController* page)
{
    UIViewController* parent = page ? page->parentViewController() : nullptr;
    return parent && !dynamic_cast<UINavigationController*>(parent) ? parent : page;
}

} // namespace

double HotCommunityEmptyCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (hasItemsCommunity(data))
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return tableView->frame().height();
}

UITableViewCell* HotCommunityEmptyCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                     const QVariant& data)
{
    if (data.metaType() != QMetaType::fromType<QString>())
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<HotAndRecommentCommunityEmptyCell*>(
        tableView->dequeueReusableCellWithIdentifier(HotAndRecommentCommunityEmptyCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<HotAndRecommentCommunityEmptyCell>(UITableViewCellStyle::Default,
                                                                              HotAndRecommentCommunityEmptyCell::kReuseIdentifier);
        cell->setDelegate(this);
    }
    cell->tipLabel()->setText(data.toString());
    return cell;
}

void HotCommunityEmptyCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    if (!hasItemsCommunity(data)) {
        LOG_INFO("-----  空页面点击");
        return;
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void HotCommunityEmptyCellHandler::createButtonClick()
{
    LOG_INFO("----- 创建团体按钮点击");
    pushSquareScreen(parentOfCommunity(controller()), [](LifeSquareContract& square) { return square.setCreateCommunityViewController(); });
}

double HotCommunityCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    if (hasItemsCommunity(data))
        return kHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* HotCommunityCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                const QVariant& data)
{
    const auto record = recordAtCommunity(data, indexPath.row());
    if (!record)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<HotCommunityCell*>(tableView->dequeueReusableCellWithIdentifier(HotCommunityCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<HotCommunityCell>(UITableViewCellStyle::Default, HotCommunityCell::kReuseIdentifier);
    cell->drawHotCommunityCellWithCommunityInfo(record);
    return cell;
}

void HotCommunityCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                      const QVariant& data)
{
    if (const auto record = recordAtCommunity(data, indexPath.row())) {
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.CreateJumpToCommunityHomeViewControllerWithCommunityID(record->communityId, record->name);
        });
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

double RecommentCommunityCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    if (hasItemsCommunity(data))
        return kHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* RecommentCommunityCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                      const QVariant& data)
{
    const auto record = std::dynamic_pointer_cast<RecommendCommunityInfo>(recordAtCommunity(data, indexPath.row()));
    if (!record)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<RecommentCommunityCell*>(
        tableView->dequeueReusableCellWithIdentifier(RecommentCommunityCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<RecommentCommunityCell>(UITableViewCellStyle::Default,
                                                                   RecommentCommunityCell::kReuseIdentifier);
    const QPointer<UIViewController> page(controller());
    cell->jumpToPersonHome = [page](quint64 uid, const QString& name) {
        const auto home = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
            InterfaceFactory::kPersonalHomeInterface);
        if (page && home)
            if (UIViewController* screen = home->createYbQXVwCtrlPeopleHome(uid, name))
                zq_pushViewController(page, screen, true);
    };
    cell->jumpToCommmunityHome = [page](quint64 communityId, const QString& name) {
        if (page)
            pushSquareScreen(page, [&](LifeSquareContract& square) {
                return square.CreateJumpToCommunityHomeViewControllerWithCommunityID(communityId, name);
            });
    };
    cell->jumpToSearchResultByHotWord = [page](const QString& word) {
        if (page)
            zq_pushViewController(page, SearchCommunityResultViewController::createWithHotString(word), true);
    };
    cell->drawRecommentCellWithCommunityInfo(record);
    return cell;
}

void RecommentCommunityCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (const auto record = recordAtCommunity(data, indexPath.row())) {
        LOG_INFO("---- 跳转到团体主页");
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.CreateCommunityHomeViewControllerWithCommunityID(record->communityId, record->name, false);
        });
        return;
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}
