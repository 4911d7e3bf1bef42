#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/flower/ValueSelectorView.h"

#include "uikit/UIViewController.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class SendFlowerViewControllerDelegate;
class UIButton;
class UILabel;

// The sheet in which the current user picks how many flowers (1 to the remaining count) to give
// another user and gives them. It is no screen of its own: it lies as a child controller over
// the whole view of the screen that opens it and removes itself when it closes. A success is
// toasted, may show the flower task's completion banner, takes the giver's remaining count,
// is posted as kSendFlowerNotifyPersonSendFlowerInfoUpdated, told to the delegate and the
// success block, and closes the sheet; a failure is toasted and leaves it open. Main thread.
class SendFlowerViewController : public UIViewController, private ValueSelectorViewDelegate {
public:
    static constexpr std::int64_t kFlowerItemType = 20000;
    static constexpr qreal kPanelHeight = 248;
    static constexpr qreal kRowHeight = 30;

    // The openers. Each checks the receiver (no robots) and the remaining flowers (the cached
    // count, else asked of the server) before it opens the sheet over `parent`. The delegate
    // (not owned) must outlive the sheet; `titleForSendButton` replaces the send button's title
    // when not empty; `sendFlowerSuccess` runs after a success.
    static void sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                                  SendFlowerViewControllerDelegate* delegate);
    static void sendFlowerWithUid(std::uint64_t uid, const QString& name, const QString& titleForSendButton,
                                  UIViewController* parent, std::function<void()> sendFlowerSuccess);
    static void sendFlowerWithUid(std::uint64_t uid, const QString& name, const QString& titleForSendButton,
                                  UIViewController* parent, SendFlowerViewControllerDelegate* delegate,
                                  std::function<void()> sendFlowerSuccess);
    // Opens the sheet for a known remaining count; a count of 0 or less shows the lack toast
    // instead. Answers the open sheet, owned by `parent`.
    static SendFlowerViewController* sendFlowerWithFlowerLeft(std::int64_t flowerLeft, std::uint64_t uid,
                                                              const QString& name, const QString& titleForSendButton,
                                                              UIViewController* parent,
                                                              SendFlowerViewControllerDelegate* delegate,
                                                              std::function<void()> sendFlowerSuccess);

    // A sheet offering 1 to `flowerNumber` flowers.
    explicit SendFlowerViewController(std::int64_t flowerNumber);
    ~SendFlowerViewController() override;

    // Set before the view loads.
    std::uint64_t qwSendToId = 0;
    QString sendToName;
    // A particular backpack item to give; 0 gives flowers by item type.
    std::int64_t itemid = 0;
    QPointer<UIViewController> parentController;
    SendFlowerViewControllerDelegate* delegate = nullptr; // not owned, outlives the sheet
    QString titleForSendButton;
    std::function<void()> sendFlowerSuccessBlock;

    void viewDidLoad() override;

    void onSend();
    void onCancel();
    // The banner of the day's completed flower task; its action opens the earn-points screen
    // from the parent. It belongs to the parent's view (else the key window), not to the sheet.
    void completeSendFlowerTaskAlert(const QString& text);
    static void goToMoreScoreViewController(UIViewController* parent);

    std::int64_t flowerNumber() const { return m_flowerNumber; }
    const QStringList& arrFlowerData() const { return m_arrFlowerData; }
    int sendFlowerCount() const { return m_sendFlowerCount; }
    ValueSelectorView* flowerNumSelectorView() const { return m_flowerNumSelectorView; }
    UIButton* sendButton() const { return m_sendButton; }
    UIButton* cancelButton() const { return m_cancelButton; }
    UILabel* sendToLabel() const { return m_sendToLabel; }
    UILabel* flowerLeftLabel() const { return m_flowerLeftLabel; }
    bool isSending() const { return m_hoSendFlower != nullptr; }

private:
    int numberOfRowsInSelector(ValueSelectorView*) override;
    UIView* viewForRowAtIndex(ValueSelectorView* selector, int index) override;
    qreal rowHeightInSelector(ValueSelectorView*) override { return kRowHeight; }
    qreal rowWidthInSelector(ValueSelectorView* selector) override;
    void beginDragging(ValueSelectorView*) override;
    void endDragging(ValueSelectorView*) override;

    void buildPanel(UIView* panel);
    void fillSendToName();
    void sendAnswered(const QString& error, bool success, const SendFlower& result);

    const std::int64_t m_flowerNumber;
    QStringList m_arrFlowerData;
    int m_sendFlowerCount = 0;
    BackpackNetRequest::OperationPtr m_hoSendFlower;
    QPointer<ValueSelectorView> m_flowerNumSelectorView;
    QPointer<UIButton> m_sendButton;
    QPointer<UIButton> m_cancelButton;
    QPointer<UILabel> m_sendToLabel;
    QPointer<UILabel> m_flowerLeftLabel;
};
