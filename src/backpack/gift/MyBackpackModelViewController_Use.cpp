// The item-use panel's buttons: using an item by its kind, the use on the server and the toast
// of what it yielded, and presenting the item to someone.
#include "backpack/gift/MyBackpackModelViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/flower/SendFlowerTaskViewController.h"
#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/SelectGiftPeopleViewController.h"

#include "lottery/LotteryViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImage.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"

QString MyBackpackModelViewController::useResultMessage(const QString& usedTitle, const BpGiveItem& first,
                                                        const QString& yieldedTitle, qsizetype yieldedKinds)
{
    QString unit;
    switch (itemKindOfType(first.itemtype)) {
    case ItemKind::Flowers: unit = backpackText(QStringLiteral("BackPackViewController_duo_text")); break;
    case ItemKind::Openable: unit = backpackText(QStringLiteral("BackPackViewController_ge_text")); break;
    case ItemKind::DrawTicket:
    case ItemKind::None: break;
    }
    const QString others = yieldedKinds >= 2 ? backpackText(QStringLiteral("BackPackViewController_other_good_text")) : QString();
    return platform::format(u"%@%@%zd%@%@%@! O(∩_∩)O~", usedTitle,
                            backpackText(QStringLiteral("BackPackViewController_git_use_success_text")), first.amount, unit,
                            yieldedTitle, others);
}

void MyBackpackModelViewController::useButtonHandle()
{
    if (!m_itemData)
        return;
    const MyItemList item = *m_itemData;
    switch (itemKindOfType(item.itemtype)) {
    case ItemKind::DrawTicket:
        m_currentData = item;
        zq_pushViewController(this, LotteryViewController::initWithItemType(item.itemtype), true);
        break;
    case ItemKind::Flowers: {
        auto* wall = ZqBaseViewController::create<SendFlowerTaskViewController>();
        wall->setFlowerItem(item);
        zq_pushViewController(this, wall, true);
        break;
    }
    case ItemKind::Openable:
        showHub(backpackText(QStringLiteral("BackPackViewController_request_data_text")));
        requestUrlHandleWithItem(item, 1);
        break;
    case ItemKind::None: break;
    }
}

void MyBackpackModelViewController::sendButtonHandle()
{
    if (!m_itemData)
        return;
    auto* picker = ZqBaseViewController::create<SelectGiftPeopleViewController>();
    picker->data = {*m_itemData};
    zq_pushViewController(this, picker, true);
}

void MyBackpackModelViewController::cancelUseRequest()
{
    if (m_ntrqUseItem)
        m_ntrqUseItem->cancel();
    m_ntrqUseItem.reset();
}

void MyBackpackModelViewController::requestUrlHandleWithItem(const MyItemList& item, std::int64_t count)
{
    cancelUseRequest();
    // Item type 0: the request names the item by its id.
    const QPointer<MyBackpackModelViewController> self(this);
    m_ntrqUseItem = BackpackNetRequest::netReqUseItem(
        item.itemid, 0, count,
        [self, item](const BackpackNetRequest::OperationPtr&, const QString& error, bool success, const BpUseItem& result) {
            if (!self)
                return;
            self->m_ntrqUseItem.reset();
            if (self->m_hubView)
                self->m_hubView->hide(false);
            if (success)
                self->requestCallBackSuccess(result, item);
            else if (!error.isEmpty())
                NotifyHUD::presentErrorNotify(error);
        });
    // Without a request manager nothing is sent and no block comes.
    if (!m_ntrqUseItem && m_hubView)
        m_hubView->hide(false);
}

void MyBackpackModelViewController::requestCallBackSuccess(const BpUseItem& result, const MyItemList& item)
{
    if (result.getItems.isEmpty()) {
        presentToast(backpackText(QStringLiteral("BackPackViewController_git_pity_text")));
        return;
    }
    const QPointer<MyBackpackModelViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [self, result, item] {
        const BpGiveItem& first = result.getItems.first();
        // May ask the service and wait: never on the main thread.
        const BpItemTypeListPtr yielded = BackpackCache::instance().getItemInfoByItemType(first.itemtype);
        const std::optional<QString> message =
            yielded ? std::optional(useResultMessage(item.bpItemTypeList ? item.bpItemTypeList->title : QString(), first,
                                                     yielded->title, result.getItems.size()))
                    : std::nullopt;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, message, item] {
            if (!self)
                return;
            if (!message) {
                self->presentToast(backpackText(QStringLiteral("BackPackViewController_git_pity_text")));
                return;
            }
            self->presentToast(*message);
            if (itemKindOfType(item.itemtype) == ItemKind::Openable)
                self->onCloseMyBackpackModelViewController(kItemOpened);
        });
    });
}

void MyBackpackModelViewController::presentToast(const QString& text)
{
    NotifyHUD::presentNotifyWithImage(UIImage(), text, uint(view()->bounds().width()));
}
