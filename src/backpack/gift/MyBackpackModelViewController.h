#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BpUseItem.h"
#include "backpack/core/MyItemList.h"
#include "backpack/gift/MyBackpackModelViewControllerDelegate.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class ImageLoadOperation;
class UIButton;
class UIImageView;
class UILabel;

// The item-use panel the backpack lays over itself for a tapped item: the screen dimmed, and a
// card with the item's icon, name, count, description and giver, a use (or open) button and a
// present button. What use does depends on the item's kind: a draw ticket opens the prize draw,
// flowers the flower-giving wall, an openable item is used on the server at once and the panel
// toasts what it yielded. Present opens the recipient picker for the item. A tap on the dimmed
// area closes the panel (code 0); a use that opened an item closes it with 1, so the backpack
// reloads. The giver's profile and a use's yield are looked up on a global queue (both may wait
// for a server); views are touched on the main thread only. Main thread.
class MyBackpackModelViewController : public UIViewController, public UIGestureRecognizerDelegate {
public:
    enum class ItemKind { None, DrawTicket, Flowers, Openable };

    static constexpr qreal kCardWidth = 265;
    static constexpr qreal kCardHeight = 160;
    // The close codes told to the delegate.
    static constexpr int kClosedByUser = 0;
    static constexpr int kItemOpened = 1;

    // 10000-19999 draw tickets, 20000-29999 flowers, 30000-49999 openable, anything else none.
    static ItemKind itemKindOfType(std::int64_t itemType);
    // The toast after a use: the used type's title, the success text, the first yield's amount
    // with its unit (flowers and openable items have one, other types none) and type title, and
    // the other-goods text when more than one kind was yielded.
    static QString useResultMessage(const QString& usedTitle, const BpGiveItem& first, const QString& yieldedTitle,
                                    qsizetype yieldedKinds);

    MyBackpackModelViewController();
    ~MyBackpackModelViewController() override;

    MyBackpackModelViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(MyBackpackModelViewControllerDelegate* delegate) { m_delegate = delegate; } // not owned

    void viewDidLoad() override;
    // Shows the item; after the view is loaded.
    void changeDataHandle(const MyItemList& item);

    // Hands the close code to the delegate; without one the panel takes itself out of its
    // parent screen.
    void onCloseMyBackpackModelViewController(int code);
    void useButtonHandle();
    void sendButtonHandle();
    // A tap on the dimmed area.
    void onCloseModelView();

    // The buttons get their own taps: neither recognizer takes a touch that lands on one.
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;

    const std::optional<MyItemList>& itemData() const { return m_itemData; }
    const std::optional<MyItemList>& currentData() const { return m_currentData; }
    UIView* mainView() const { return m_mainView; }
    UIImageView* goodImage() const { return m_goodImage; }
    UILabel* goodName() const { return m_goodName; }
    UIImageView* goodCountBg() const { return m_goodCountBg; }
    UILabel* goodCount() const { return m_goodCount; }
    UILabel* goodDescriptionLabel() const { return m_goodDescriptionLabel; }
    UILabel* sourceLabel() const { return m_sourceLabel; }
    UIButton* useButton() const { return m_useButton; }
    UIButton* sendButton() const { return m_sendButton; }
    HUDPanelView* hubView() const { return m_hubView; }
    bool isUsing() const { return m_ntrqUseItem != nullptr; }

private:
    void initSubViews();
    void tableClothFrameSetWithName(const QString& name, std::int64_t count);
    void showSource(const MyItemList& item);
    void showButtons(const MyItemList& item);
    void showHub(const QString& text);
    void requestUrlHandleWithItem(const MyItemList& item, std::int64_t count);
    void requestCallBackSuccess(const BpUseItem& result, const MyItemList& item);
    void presentToast(const QString& text);
    void cancelUseRequest();

    MyBackpackModelViewControllerDelegate* m_delegate = nullptr; // not owned: the backpack screen
    std::optional<MyItemList> m_itemData;
    std::optional<MyItemList> m_currentData;
    BackpackNetRequest::OperationPtr m_ntrqUseItem;
    std::shared_ptr<ImageLoadOperation> m_iconLoad;
    // Each shown item's number, so a giver's look-up for an item shown before shows nothing.
    std::uint64_t m_shownNumber = 0;
    QPointer<UIView> m_mainView;                // owned by the view
    QPointer<UIImageView> m_goodImage;          // owned by the card
    QPointer<UILabel> m_goodName;               // owned by the card
    QPointer<UIImageView> m_goodCountBg;        // owned by the card
    QPointer<UILabel> m_goodCount;              // owned by the badge
    QPointer<UILabel> m_goodDescriptionLabel;   // owned by the card
    QPointer<UILabel> m_sourceLabel;            // owned by the card
    QPointer<UIButton> m_useButton;             // owned by the card
    QPointer<UIButton> m_sendButton;            // owned by the card
    QPointer<HUDPanelView> m_hubView;           // owned by the view, made on first use
    QList<QPointer<UIGestureRecognizer>> m_recognizers; // owned by their views
};
