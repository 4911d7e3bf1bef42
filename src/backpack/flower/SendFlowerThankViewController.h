#pragma once

#include "backpack/core/BackpackNetRequest.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>

// Who sends the thank-you chosen in the panel (the thanks chat's decorator).
class SendFlowerThankViewControllerDelegate {
public:
    virtual ~SendFlowerThankViewControllerDelegate() = default;
    virtual void sendFlowerThankDidSelectWithText(const QString& text) = 0;
    // The WAV file to send as a voice message.
    virtual void sendFlowerThankDidSelectWithAudio(const QString& wavPath) = 0;
};

// The panel over a thanks chat's input: the ready-made thank-you texts, for flowers from
// "sendFlowerThank.plist" (its second text names the giver), for a gift from its item type's
// thank-you texts ("{fusername}" standing for the giver), headed by a row that sends the user's
// own saved thank-you, as text or voice (downloaded when it is not on the device). With no own
// thank-you saved, an alert offers flower management's message tab. The list is built at the
// first appearance on a global queue (the giver's and the type's look-ups may wait for the
// server); three rows or fewer shrink the panel from the top. Main thread.
class SendFlowerThankViewController : public UIViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate {
public:
    static constexpr std::int64_t kThankForFlowers = 0;
    static constexpr std::int64_t kThankForGift = 1;
    static constexpr qreal kRowHeight = 40;
    // Below the rows.
    static constexpr qreal kFootHeight = 12;
    static inline const QString kCellIdentifier = QStringLiteral("SendFlowerThankCell");
    static inline const QString kGiverPlaceholder = QStringLiteral("{fusername}");

    // "itemType" (20000 for flowers), "uid" (the giver) and "thankType" (kThankForFlowers or
    // kThankForGift).
    explicit SendFlowerThankViewController(const QVariantMap& param);
    ~SendFlowerThankViewController() override;

    SendFlowerThankViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(SendFlowerThankViewControllerDelegate* delegate) { m_delegate = delegate; } // not owned

    std::uint64_t itemType() const { return m_itemType; }
    std::uint64_t senderUid() const { return m_senderUid; }
    std::int64_t thankType() const { return m_thankType; }
    const QString& senderName() const { return m_senderName; }
    const QStringList& datas() const { return m_datas; }
    bool isFirstLoad() const { return m_isFirstLoad; }
    UITableView* tableView() const { return m_tableView; }
    // A row's text as shown: the giver's name in place of "{fusername}".
    QString shownText(qsizetype row) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    struct List {
        QString senderName;
        QStringList datas;
    };
    // The giver's name and the rows' texts; off the main thread.
    static List buildList(std::uint64_t senderUid, std::int64_t thankType, std::uint64_t itemType);
    void showList(const List& list);
    void useThankMessage();
    void thankMessageRead(const QString& error, bool success, const FlowerMessage& message);
    void downloadAudioMessage(const FlowerMessage& message);
    void setThankMessage();

    const std::uint64_t m_itemType;
    const std::uint64_t m_senderUid;
    const std::int64_t m_thankType;
    SendFlowerThankViewControllerDelegate* m_delegate = nullptr; // not owned
    QPointer<UITableView> m_tableView;                           // owned by the view
    QStringList m_datas;
    QString m_senderName;
    BackpackNetRequest::OperationPtr m_hoThankMessage;
    BackpackNetRequest::OperationPtr m_hoAudioMessage;
    bool m_isFirstLoad = true;
};
