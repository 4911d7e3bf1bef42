#include "backpack/gift/GiftRecipientOverlay.h"

#include "uikit/UIViewController.h"

const MyItemList* GiftRecipientOverlay::onlyGift(const QList<MyItemList>& data)
{
    return data.size() == 1 ? &data.first() : nullptr;
}

void GiftRecipientOverlay::open(UIViewController* picker, SendGiftViewControllerDelegate* delegate, std::uint64_t uid,
                                const MyItemList& gift)
{
    remove();
    auto* overlay = new SendGiftViewController();
    overlay->delegate = delegate;
    overlay->qwSendToId = uid;
    overlay->gift = gift;
    picker->addChildViewController(overlay);
    const QRectF bounds = picker->view()->bounds();
    overlay->view()->setFrame(QRectF(0, 0, bounds.width(), bounds.height()));
    picker->view()->addSubview(overlay->view());
    overlay->didMoveToParentViewController(picker);
    m_sendGiftViewController = overlay;
}

void GiftRecipientOverlay::remove()
{
    SendGiftViewController* overlay = m_sendGiftViewController;
    m_sendGiftViewController.clear();
    if (!overlay)
        return;
    overlay->willMoveToParentViewController(nullptr);
    overlay->view()->removeFromSuperview();
    overlay->removeFromParentViewController();
}
