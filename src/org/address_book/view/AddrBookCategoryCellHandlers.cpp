#include "org/address_book/view/AddrBookCategoryCellHandlers.h"

#include "org/address_book/view/AddrBookUserAvatarCell.h"
#include "org/address_book/view/AddrBookUserBadgeViewCell.h"

#include "sns/service/FansCategoryService.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

template<typename Info>
std::shared_ptr<Info> infoOf(const QVariant& data)
{
    if (!data.canConvert<AddrBookCategoryInfoPtr>())
        return nullptr;
    return std::dynamic_pointer_cast<Info>(data.value<AddrBookCategoryInfoPtr>());
}

template<typename Cell>
Cell* dequeueCell(UITableView* tableView)
{
    auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, Cell::kReuseIdentifier);
    return cell;
}

void fillCategory(AddrBookBaseCell* cell, const AddrBookBaseCategoryInfo& info)
{
    cell->categoryAvatar()->setImage(UIImage::imageNamed(info.iconName));
    cell->categoryName()->setText(info.categoryName);
}

} // namespace

// --- Any category row ---

double AddrBookBaseCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    if (infoOf<AddrBookBaseCategoryInfo>(data))
        return AddrBookBaseCell::cellHeight();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* AddrBookBaseCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                const QVariant& data)
{
    const auto info = infoOf<AddrBookBaseCategoryInfo>(data);
    if (!info) {
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
    auto* cell = dequeueCell<AddrBookBaseCell>(tableView);
    fillCategory(cell, *info);
    return cell;
}

void AddrBookBaseCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                      const QVariant& data)
{
    const auto info = infoOf<AddrBookBaseCategoryInfo>(data);
    if (!info) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    openViewControllerClass(*info);
}

void AddrBookBaseCellHandler::openViewControllerClass(const AddrBookBaseCategoryInfo& info)
{
    if (!info.viewControllerClass || !controller())
        return;
    if (UIViewController* screen = info.viewControllerClass())
        zq_pushViewController(controller(), screen, true);
}

// --- Seniors and juniors ---

double AddrBookJuniorAndSeniorCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                   const QVariant& data)
{
    if (infoOf<AddrBookSeniorsCategoryInfo>(data))
        return AddrBookUserBadgeViewCell::cellHeight();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* AddrBookJuniorAndSeniorCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                           const NSIndexPath& indexPath, const QVariant& data)
{
    const auto info = infoOf<AddrBookSeniorsCategoryInfo>(data);
    if (!info) {
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
    auto* cell = dequeueCell<AddrBookUserBadgeViewCell>(tableView);
    fillCategory(cell, *info);
    cell->badgeView()->setHidden(!info->hasJuniorApplyInfo);
    return cell;
}

void AddrBookJuniorAndSeniorCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const QVariant& data)
{
    if (infoOf<AddrBookSeniorsCategoryInfo>(data) || infoOf<AddrBookJuniorsCategoryInfo>(data)) {
        openViewControllerClass(*infoOf<AddrBookBaseCategoryInfo>(data));
        return;
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

// --- Fans ---

double AddrBookMyFansCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                          const QVariant& data)
{
    if (infoOf<AddrBookFansCategoryInfo>(data))
        return AddrBookUserAvatarCell::cellHeight();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* AddrBookMyFansCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                  const QVariant& data)
{
    const auto info = infoOf<AddrBookFansCategoryInfo>(data);
    if (!info) {
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
    auto* cell = dequeueCell<AddrBookUserAvatarCell>(tableView);
    fillCategory(cell, *info);
    const quint64 uid = info->fansInfo ? info->fansInfo->uid : 0;
    if (uid != 0)
        setAvatarWithUid(cell->userAvatar(), uid);
    cell->userAvatar()->setHidden(uid == 0);
    cell->redPointImageView()->setHidden(uid == 0);
    setTextWithUid(cell->userName(), uid, QString());
    return cell;
}

void AddrBookMyFansCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    const auto info = infoOf<AddrBookFansCategoryInfo>(data);
    if (!info) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    openViewControllerClass(*info);
    if (info->fansInfo)
        info->fansInfo->uid = 0;
    FansCategoryService::resetLastFans();
    tableView->reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::None);
}
