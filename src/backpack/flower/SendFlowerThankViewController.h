#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/FlowerMessage.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>

// Receives the thank-you the user chose in the panel.
class SendFlowerThankViewControllerDelegate {
public:
    virtual ~SendFlowerThankViewControllerDelegate() = default;
    // A ready-made text, the giver's name put in, or the user's own saved text.
    virtual void sendFlowerThankDidSelectWithText(const QString& text) = 0;
    // The WAV file of the user's own saved voice thank-you.
    virtual void sendFlowerThankDidSelectWithAudio(const QString& wavPath) = 0;
};

// The panel of thank-you texts that a chat opened to thank a giver shows above its input bar:
// first the row that sends the user's own saved thank-you (text or voice), then the ready-made
// texts, for flowers from "sendFlowerThank.plist" (its second entry a format taking the giver's
// name), for a gift from the item type's thank-you texts; "{fusername}" in a text stands for the
// giver's name. The list is built on a global queue at the first appearance; three rows or fewer
// shrink the panel from the top. Made with {"itemType", "uid", "thankType"} (0 flowers, 1 a
// gift). Main thread.
class SendFlowerThankViewController : public UIViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public UIAlertViewDelegate {
public:
    static constexpr int kThankForFlowers = 0;
    static constexpr int kThankForGift = 1;
    static constexpr qreal kRowHeight = 40;
    static constexpr qreal kPanelHeight = 172; // four rows and 12
    static inline const QString kPlistName = QStringLiteral("sendFlowerThank.plist");
    static inline const QString kCellIdentifier = QStringLiteral("SendFlowerThankCell");
    static inline const QString kNamePlaceholder = QStringLiteral("{fusername}");

    explicit SendFlowerThankViewController(const QVariantMap& param);
    ~SendFlowerThankViewController() override;

    std::uint64_t itemType() const { return m_itemType; }
    std::uint64_t senderUid() const { return m_senderUid; }
    int thankType() const { return m_thankType; }
    SendFlowerThankViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(SendFlowerThankViewControllerDelegate* delegate) { m_delegate = delegate; } // not owned
    const QStringList& datas() const { return m_datas; }
    const QString& senderName() const { return m_senderName; }
    UITableView* tableView() const { return m_tableView; }
    bool isReadingThankMessage() const { return m_hoThankMessage != nullptr; }
    bool isDownloadingAudio() const { return m_hoAudioMessage != nullptr; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    // The row's text as shown: every "{fusername}" replaced by the giver's name.
    QString shownText(int row) const;

    // The ready-made texts of the resource for a giver (the second entry used as a format with
    // the name); none when it holds fewer than two. Any thread.
    static QStringList flowerThankTexts(const QString& senderName);

private:
    struct Loaded {
        QString senderName;
        QStringList datas;
    };
    // Blocks on the user store and the item-type catalogue: global queue.
    static Loaded loadDatas(std::uint64_t senderUid, int thankType, std::uint64_t itemType);
    void showDatas(const Loaded& loaded);
    void useThankMessage();
    void thankMessageAnswered(const QString& error, bool success, const FlowerMessage& message);
    void downloadAudioMessage(const FlowerMessage& message);
    void setThankMessage();

    std::uint64_t m_itemType = 0;
    std::uint64_t m_senderUid = 0;
    int m_thankType = kThankForFlowers;
    SendFlowerThankViewControllerDelegate* m_delegate = nullptr;
    QStringList m_datas;
    QString m_senderName;
    bool m_isFirstLoad = true;
    QPointer<UITableView> m_tableView; // owned by the view
    BackpackNetRequest::OperationPtr m_hoThankMessage;
    BackpackNetRequest::OperationPtr m_hoAudioMessage;
};
