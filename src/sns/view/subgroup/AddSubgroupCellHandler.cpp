#include "sns/view/subgroup/AddSubgroupCellHandler.h"

#include "sns/view/subgroup/AddSubgroupCell.h"
#include "sns/view/subgroup/SubgroupListHost.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "uikit/UITableView.h"

#include "platform/DispatchQueue.h"

namespace {

constexpr double kAddRowMessageSeconds = 1.5;

} // namespace

AddSubgroupCellHandler::AddSubgroupCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

AddSubgroupCellHandler::~AddSubgroupCellHandler()
{
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

SubgroupListHost* AddSubgroupCellHandler::host() const
{
    return dynamic_cast<SubgroupListHost*>(controller());
}

double AddSubgroupCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    m_isEditing = data.toBool();
    if (indexPath.row() != 0)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return m_isEditing ? 0 : AddSubgroupCell::kHeight;
}

UITableViewCell* AddSubgroupCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                               const QVariant& data)
{
    if (indexPath.row() != 0)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<AddSubgroupCell*>(tableView->dequeueReusableCellWithIdentifier(AddSubgroupCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<AddSubgroupCell>();
    cell->setHidden(m_isEditing);
    return cell;
}

void AddSubgroupCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.row() == 0) {
        auto* alert = new CAlertView(QStringLiteral("添加分组"), QStringLiteral(""), QStringLiteral(""));
        alert->setPlaceholder(QStringLiteral("分组名不能为空，长度不能超过18个字符"));
        alert->setLimitedCount(SubgroupListHost::kNameLimit);
        alert->setDelegate(this);
        m_alert = alert;
        alert->show();
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void AddSubgroupCellHandler::alertCallBack(QVariantMap& result)
{
    if (result.value(QStringLiteral("clickIndex")).toInt() != 0)
        return;
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QString name = result.value(QStringLiteral("strMsg")).toString().trimmed();
    if (name.isEmpty()) {
        ProgressHUDEx::instance().showDetailMsg(QStringLiteral("分组名称不能为空"), kAddRowMessageSeconds);
        return;
    }
    createSubgroup(name);
}

void AddSubgroupCellHandler::createSubgroup(const QString& name)
{
    const QPointer<UIViewController> screen(controller());
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [screen, name] {
        const auto sns = SNSInterfaceInstance::singleton();
        const FriendGroupTagCreation creation = sns ? sns->addFriendGroupTag(name) : FriendGroupTagCreation();
        dispatch_async_counted(platform::DispatchQueue::main(), [screen, name, creation] {
            auto* host = dynamic_cast<SubgroupListHost*>(screen.data());
            if (!host)
                return;
            if (!creation.created()) {
                // Only the service's refusal means the name is taken.
                ProgressHUDEx::instance().showMsg(creation.status == FriendGroupTagCreation::kNameExists
                                                      ? QStringLiteral("分组名已存在")
                                                      : RequestResult::kDefaultHintMessage,
                                                  kAddRowMessageSeconds);
                return;
            }
            auto group = std::make_shared<FriendGroupInfo>();
            group->sName = name;
            group->dwID = creation.tagId;
            host->subgroupArray().append(group);
            host->setIsAddSubgroup(true);
            host->subgroupTable()->reloadData();
        });
    });
}
