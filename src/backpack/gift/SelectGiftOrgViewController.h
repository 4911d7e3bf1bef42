#pragma once

#include "backpack/core/MyItemList.h"
#include "backpack/gift/GiftRecipientOverlay.h"
#include "backpack/gift/SendGiftViewController.h"

#include "org/controller/OrgListViewController.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QList>
#include <QPointer>

class UIScrollView;

// The gift recipient picker over the organisation tree, opened from the recipient picker's
// search button. Choosing a person opens the send-gift overlay for the one item in `data`;
// choosing oneself only says so. A successful gift goes back past the recipient picker to the
// screen that opened it (to the root when fewer than two screens lie below). Main thread.
class SelectGiftOrgViewController : public ZqBaseViewController,
                                    public OrgListViewControllerDelegate,
                                    public SendGiftViewControllerDelegate {
public:
    ~SelectGiftOrgViewController() override;

    // The items to give, set by the opener; the picker acts only when it holds exactly one.
    QList<MyItemList> data;

    void viewDidLoad() override;

    bool answersDidSelectedLeafWithUid() const override { return true; }
    void orgListViewDidSelectedLeafWithUid(std::uint64_t uid) override;
    bool onCloseSendGiftViewController() override;
    void onSendGiftSuccess() override;

    UIScrollView* addrBookPanel() const { return m_addrBookPanel; }
    OrgListViewController* orgListViewController() const { return m_orgListViewController; }
    SendGiftViewController* sendGiftViewController() const { return m_sendGift.sendGiftViewController(); }

private:
    QPointer<UIScrollView> m_addrBookPanel;                  // owned by the view
    QPointer<OrgListViewController> m_orgListViewController; // a child of this screen
    GiftRecipientOverlay m_sendGift;
};
