// The send-flower sheet's send, close and task-complete banner.
#include "backpack/flower/SendFlowerViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/SendFlowerNotify.h"
#include "backpack/flower/SendFlowerViewControllerDelegate.h"
#include "backpack/gift/BackpackStrings.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "ui_framework/alert/DropDownAlertView.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIWindow.h"

#include "platform/Format.h"
#include "platform/NotificationCenter.h"

namespace {

// What a success changes whether or not the sheet is still open: the giver's remaining count
// and the notice to the screens that show counts.
void takeSendResult(std::uint64_t receiver, const SendFlower& result)
{
    if (!result.itemids.isEmpty())
        BackpackCache::instance().setFlowerLeftNum(result.itemids.first().amount);
    platform::NotificationCenter::defaultCenter().post(
        kSendFlowerNotifyPersonSendFlowerInfoUpdated,
        QVariantMap{{QStringLiteral("sendToId"), QVariant::fromValue<quint64>(receiver)},
                    {QStringLiteral("flowerReceiveNum"), QVariant::fromValue<qint64>(result.flowerReceiveNum)},
                    {QStringLiteral("itemids"), QVariant::fromValue(result.itemids)},
                    {QStringLiteral("servertime"), QVariant::fromValue<quint64>(result.serverTime)}});
}

} // namespace

void SendFlowerViewController::onSend()
{
    if (m_hoSendFlower)
        return; // one send at a time
    m_sendFlowerCount = m_arrFlowerData.value(m_flowerNumSelectorView ? m_flowerNumSelectorView->selectedIndex() : 0).toInt();
    ProgressHUDExtOverlay::instance().showWithLabel(
        true, appText(QStringLiteral("SendFlowerViewController_hub_msg_SendFlowerRequest")), QString());
    // A given item is sent by its id alone; otherwise the flowers go by their type.
    const std::int64_t itemType = itemid == 0 ? kFlowerItemType : 0;
    const QPointer<SendFlowerViewController> self(this);
    m_hoSendFlower = BackpackNetRequest::netReqSendFlowerWithUserId(
        qwSendToId, m_sendFlowerCount, itemid, itemType,
        [self, receiver = qwSendToId](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                      const SendFlower& result) {
            if (self) {
                self->sendAnswered(error, success, result);
                return;
            }
            // The sheet went while its send ran: the flowers were still given.
            ProgressHUDExtOverlay::instance().hide(false);
            if (success)
                takeSendResult(receiver, result);
        });
    if (!m_hoSendFlower)
        ProgressHUDExtOverlay::instance().hide(false); // logged out: nothing was sent
}

void SendFlowerViewController::sendAnswered(const QString& error, bool success, const SendFlower& result)
{
    m_hoSendFlower.reset();
    ProgressHUDExtOverlay::instance().hide(false);
    if (!success) {
        if (!error.isEmpty())
            NotifyHUD::presentErrorNotify(error);
        return;
    }
    SendFlowerNotify::presentSendFlowerSuccessNotify(result.msgData.value(0).toMap());
    if (result.msgData.size() > 1)
        completeSendFlowerTaskAlert(result.msgData.at(1).toMap().value(QStringLiteral("msg")).toString());
    takeSendResult(qwSendToId, result);
    // The delegate or the block may close the parent, and the sheet with it.
    const QPointer<SendFlowerViewController> self(this);
    if (delegate)
        delegate->sendFlowerSuccess(result.flowerReceiveNum);
    if (self && sendFlowerSuccessBlock)
        sendFlowerSuccessBlock();
    if (self)
        onCancel();
}

void SendFlowerViewController::onCancel()
{
    SendFlowerViewControllerDelegate* told = delegate;
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController();
    delegate = nullptr;
    if (told)
        told->closeSendFlowerViewController();
}

void SendFlowerViewController::completeSendFlowerTaskAlert(const QString& message)
{
    // The banner outlives the sheet: its action holds the parent only.
    const QPointer<UIViewController> parent(parentController);
    auto* banner = new DropDownAlertView(
        appText(QStringLiteral("SendFlowerViewController_alert_title_CompleteSendFlowerTask")),
        platform::format(appText(QStringLiteral("SendFlowerViewController_alert_msg_CompleteSendFlowerTask")), message),
        gNavigationHeaderHeight, [parent] { goToMoreScoreViewController(parent); });
    if (parent)
        banner->showInView(parent->view());
    else
        banner->show();
}

void SendFlowerViewController::goToMoreScoreViewController(UIViewController* parent)
{
    const auto points = ExperienceInterfaceInstance::experienceInterface();
    if (!parent || !points)
        return;
    if (UIViewController* screen = points->getScoreViewController())
        zq_pushViewController(parent, screen, true);
}
