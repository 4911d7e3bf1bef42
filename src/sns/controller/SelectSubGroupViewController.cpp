#include "sns/controller/SelectSubGroupViewController.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

namespace {

constexpr double kChooserMessageSeconds = 1.5;

QString chooserText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

SelectSubGroupViewController::SelectSubGroupViewController() = default;
SelectSubGroupViewController::~SelectSubGroupViewController() = default;

void SelectSubGroupViewController::initData()
{
    ZqBaseTableViewController::initData();
    m_isAddSubgroup = false;
    const QPointer<SelectSubGroupViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard] {
        const auto sns = SNSInterfaceInstance::singleton();
        const auto groups = sns ? sns->getFriendGroupList() : std::nullopt;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, groups] {
            if (!guard || !groups || groups->isEmpty())
                return;
            guard->m_subgroupArray = *groups;
            guard->m_selectedGroup = groups->first();
            if (!guard->isViewLoaded())
                return;
            guard->contentTableView()->reloadData();
            guard->didSelectRowAtIndexPath(guard->contentTableView(), NSIndexPath::indexPathForRow(1, 0));
        });
    });
}

void SelectSubGroupViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("weibosend.png")),
                                                         UIImage::imageNamed(QStringLiteral("weibosend_click.png")));
    navigationHeader()->setupTitle(chooserText("GroupManagerViewController_TitleBar_Name"));
}

void SelectSubGroupViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    contentTableView()->reloadData();
}

void SelectSubGroupViewController::leftHeaderButtonClick(UIButton*)
{
    zq_popViewControllerAnimated(this, true);
    if (m_isAddSubgroup)
        postFriendGroupsChanged();
}

void SelectSubGroupViewController::rightHeaderButtonClick(UIButton*)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns || !CommonMethods::isNetworkAvaible(true))
        return;
    ProgressHUDExtOverlay::instance().showWithLabel(true, chooserText("YbQXVwCtrlAdvisedFollow_hub_Msg_AttentionApplying"), QString());
    const QPointer<SelectSubGroupViewController> guard(this);
    sns->netReqEntpWbShiftFollowRelation(
        1, {m_uid}, [guard](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant&) {
            ProgressHUDExtOverlay::instance().hide(false);
            if (!guard)
                return;
            if (success) {
                guard->followSucceeded();
                return;
            }
            if (guard->m_finishBlock)
                guard->m_finishBlock(false);
            ProgressHUDEx::instance().showMsg(YbCommonFunc::stringIsNullOrEmpty(errorText)
                                                  ? chooserText("YbQXWeiboEditorViewController_hub_Msg_NetError")
                                                  : errorText,
                                              kChooserMessageSeconds);
        });
}

void SelectSubGroupViewController::followSucceeded()
{
    const quint64 uid = m_uid;
    const quint32 tagId = m_selectedGroup ? static_cast<quint32>(m_selectedGroup->dwID) : 0;
    const QPointer<SelectSubGroupViewController> guard(this);
    // The finish block and the notice do not wait on the screen: the follow stands either way.
    FinishBlock finish = m_finishBlock;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard, uid, tagId, finish] {
        if (const auto sns = SNSInterfaceInstance::singleton())
            sns->addFriend(uid, tagId);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, uid, finish] {
            if (finish)
                finish(true);
            if (guard)
                zq_popViewControllerAnimated(guard, true);
            writeFollowNotice(uid);
            postFriendGroupsChanged();
        });
    });
    ProgressHUDEx::instance().showMsg(chooserText("YbQXVwCtrlPeopleHome_hub_Msg_FocusSucceed"), kChooserMessageSeconds);
}

QVariant SelectSubGroupViewController::rowData(const NSIndexPath& indexPath) const
{
    const qsizetype index = indexPath.row() - 1;
    return index >= 0 && index < m_subgroupArray.size() ? QVariant::fromValue(m_subgroupArray.at(index)) : QVariant();
}

int SelectSubGroupViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_subgroupArray.size()) + 1;
}

qreal SelectSubGroupViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    // Never in edit mode here: the add row always shows.
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, false) : 0;
}

UITableViewCell* SelectSubGroupViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, rowData(indexPath))
                         : ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void SelectSubGroupViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const qsizetype index = indexPath.row() - 1;
    if (index >= 0 && index < m_subgroupArray.size())
        m_selectedGroup = m_subgroupArray.at(index);
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, QVariant());
}
