#include "sns/controller/SubgroupManagerViewController.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "uikit/UIImage.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

namespace {

constexpr double kManagerMessageSeconds = 1.5;

} // namespace

SubgroupManagerViewController::SubgroupManagerViewController() = default;

SubgroupManagerViewController::~SubgroupManagerViewController()
{
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

void SubgroupManagerViewController::initData()
{
    ZqBaseTableViewController::initData();
    m_isEditing = false;
    m_isAddSubgroup = false;
    const QPointer<SubgroupManagerViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard] {
        const auto sns = SNSInterfaceInstance::singleton();
        const auto groups = sns ? sns->getFriendGroupList() : std::nullopt;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, groups] {
            if (!guard)
                return;
            guard->m_subgroupArray = groups.value_or(QList<FriendGroupInfoPtr>());
            if (guard->isViewLoaded())
                guard->contentTableView()->reloadData();
        });
    });
    m_observers.addObserverExt(UIKeyboardWillChangeFrameNotification,
                               [this](const platform::Notification& note) { keyboardWillChange(note); });
    m_observers.addObserverExt(UIKeyboardWillHideNotification, [this](const platform::Notification&) { keyboardWillHide(); });
}

void SubgroupManagerViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("groupmanager_edit_button.png")),
                                                         UIImage());
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("GroupManagerViewController_TitleBar_Name")));
}

void SubgroupManagerViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    contentTableView()->reloadData();
}

void SubgroupManagerViewController::keyboardWillChange(const platform::Notification& notification)
{
    const QRectF keyboard = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    QRectF frame = contentTableView()->frame();
    frame.setSize(QSizeF(gScreenWidth, gScreenHeight - keyboard.height() - 65));
    contentTableView()->setFrame(frame);
}

void SubgroupManagerViewController::keyboardWillHide()
{
    QRectF frame = contentTableView()->frame();
    frame.setSize(QSizeF(gScreenWidth, gContentHeight));
    contentTableView()->setFrame(frame);
}

void SubgroupManagerViewController::setEditing(bool editing)
{
    m_isEditing = editing;
    navigationHeader()->setupRightButtonNormalStateImage(
        UIImage::imageNamed(editing ? QStringLiteral("groupmanager_confirm_button.png") : QStringLiteral("groupmanager_edit_button.png")),
        UIImage());
    contentTableView()->hideDeleteConfirmation(false);
}

void SubgroupManagerViewController::goBack()
{
    zq_popViewControllerAnimated(this, true);
    if (m_isAddSubgroup)
        postFriendGroupsChanged();
}

void SubgroupManagerViewController::rightHeaderButtonClick(UIButton*)
{
    if (!m_isEditing) {
        setEditing(true);
        contentTableView()->reloadData();
        return;
    }
    view()->endEditing(true); // a name still being typed is taken first
    setEditing(false);
    if (!m_modifyGroupArray.isEmpty()) {
        submitModifyGroup();
        return;
    }
    goBack();
}

void SubgroupManagerViewController::leftHeaderButtonClick(UIButton*)
{
    view()->endEditing(true);
    if (m_isEditing && !m_modifyGroupArray.isEmpty()) {
        auto* alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("是否放弃此次修改"), this, QStringLiteral("不，我再想想"),
                                      {QStringLiteral("是，我要放弃")});
        alert->setTag(kDiscardAlertTag);
        m_alert = alert;
        alert->show();
        return;
    }
    if (m_isEditing) {
        setEditing(false);
        contentTableView()->reloadData();
        if (m_isAddSubgroup)
            postFriendGroupsChanged();
        return;
    }
    goBack();
}

void SubgroupManagerViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    if (alert->tag() == kDiscardAlertTag) {
        m_modifyGroupArray.clear();
        goBack();
        return;
    }
    if (alert->tag() == kDeleteAlertTag) {
        const qsizetype index = m_editIndexPath.row() - 1;
        if (index < 0 || index >= m_subgroupArray.size())
            return;
        const FriendGroupInfoPtr group = m_subgroupArray.takeAt(index);
        m_modifyGroupArray.append(
            std::make_shared<SubgroupOperationInfo>(SubgroupOperationInfo{group->dwID, QString(), SubgroupOperationInfo::kDelete}));
        contentTableView()->deleteRowsAtIndexPaths({m_editIndexPath}, UITableViewRowAnimation::Automatic);
    }
}

void SubgroupManagerViewController::submitModifyGroup()
{
    ProgressHUDExtOverlay::instance().showWithLabel(true, QStringLiteral("修改成功，请稍后"), QString());
    const QPointer<SubgroupManagerViewController> guard(this);
    const QList<SubgroupOperationInfoPtr> operations = m_modifyGroupArray;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard, operations] {
        const auto sns = SNSInterfaceInstance::singleton();
        std::shared_ptr<RequestResult> result = sns ? sns->renameAndDelegateFriendTagWithOpArray(operations) : nullptr;
        if (!result) {
            result = std::make_shared<RequestResult>();
            result->setDwRetCode(0);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, result] {
            ProgressHUDExtOverlay::instance().hide(true);
            if (!guard)
                return;
            if (result->dwRetCode() == 200) {
                postFriendGroupsChanged();
            } else if (result->dwRetCode() == 407) {
                ProgressHUDEx::instance().showDetailMsg(QStringLiteral("分组名已经存在"), kManagerMessageSeconds);
            } else {
                ProgressHUDEx::instance().showDetailMsg(result->hintMessage(), kManagerMessageSeconds);
                if (guard->m_isAddSubgroup)
                    postFriendGroupsChanged();
            }
            guard->m_modifyGroupArray.clear();
            zq_popViewControllerAnimated(guard, true);
        });
    });
}

QVariant SubgroupManagerViewController::rowData(const NSIndexPath& indexPath) const
{
    const qsizetype index = indexPath.row() - 1;
    return index >= 0 && index < m_subgroupArray.size() ? QVariant::fromValue(m_subgroupArray.at(index)) : QVariant();
}

int SubgroupManagerViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_subgroupArray.size()) + 1;
}

qreal SubgroupManagerViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, m_isEditing) : 0;
}

UITableViewCell* SubgroupManagerViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, rowData(indexPath))
                         : ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void SubgroupManagerViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, QVariant());
}

bool SubgroupManagerViewController::canEditRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return true;
}

UITableViewCellEditingStyle SubgroupManagerViewController::editingStyleForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    // Only sub-groups, and never the default one, can go.
    return m_isEditing && indexPath.row() > 1 ? UITableViewCellEditingStyle::Delete : UITableViewCellEditingStyle::None;
}

QString SubgroupManagerViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return QStringLiteral("删除");
}

void SubgroupManagerViewController::commitEditingStyle(UITableView*, UITableViewCellEditingStyle style, const NSIndexPath& indexPath)
{
    if (style != UITableViewCellEditingStyle::Delete)
        return;
    m_editIndexPath = indexPath;
    auto* alert = new UIAlertView(QStringLiteral("删除分组"), QStringLiteral("该分组下还有好友存在，删除分组后好友会移动到默认分组"), this,
                                  QStringLiteral("取消"), {QStringLiteral("删除")});
    alert->setTag(kDeleteAlertTag);
    m_alert = alert;
    alert->show();
}
