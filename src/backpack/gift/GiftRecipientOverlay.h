#pragma once

#include "backpack/core/MyItemList.h"
#include "backpack/gift/SendGiftViewController.h"

#include <QList>
#include <QPointer>

#include <cstdint>

class UIViewController;

// What the two gift recipient pickers share: the send-gift overlay opened over the picker for
// the chosen person and the one item to give, and its removal. Main thread.
class GiftRecipientOverlay {
public:
    // The item to give: pickers act only when `data` holds exactly one.
    static const MyItemList* onlyGift(const QList<MyItemList>& data);

    // Opens the overlay as a child of `picker` covering its view, told to `delegate`; an
    // overlay still open is removed first.
    void open(UIViewController* picker, SendGiftViewControllerDelegate* delegate, std::uint64_t uid,
              const MyItemList& gift);
    // Takes the overlay out of the picker (its parent's release pool deletes it); nothing when
    // none is open.
    void remove();

    SendGiftViewController* sendGiftViewController() const { return m_sendGiftViewController; }

private:
    QPointer<SendGiftViewController> m_sendGiftViewController; // a child of the picker while open
};
