#pragma once

#include "find_friend/service/FindFriendService.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITableView.h"

#include <QPointer>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class UIButton;
class UITextField;

// The add-friend hub: a search box that finds people by name or account number (nobody: an
// alert; one: the person's home page; several: the results screen) and five entries: scan, find
// a group, create a group, find a public account, find friends by conditions. Opened with a
// text (a student number from a chat message), it searches for it at once. A search outlives
// the hub; its answer does nothing once the hub has gone. Main thread.
class AddFriendMainViewController : public ZqBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public UIGestureRecognizerDelegate {
public:
    static constexpr int kEntryCount = 5;
    static constexpr qreal kEntryHeight = 44;
    static constexpr double kNoInputSeconds = 1.5;
    static constexpr double kFailureSeconds = 1.5;
    static constexpr double kScanSeconds = 1.0;
    static constexpr std::chrono::milliseconds kStruggleDelay{10'000};
    static inline const QString kScanText = QStringLiteral("暂未开放，敬请期待...");

    // The box filled with the text, searched at once when the screen is set up; made with
    // ZqBaseViewController::create(), the box is empty.
    static AddFriendMainViewController* initWithUid(const QString& uid);
    ~AddFriendMainViewController() override;

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;

    // The search button's action: searches for the trimmed text of the box.
    void beginSearchFriend(UIButton* sender);
    // Puts the handed-in text into the box and taps the search button.
    void autoSearch();
    void tapGesture(UIGestureRecognizer* recognizer);
    void hiddenKeyBoard();
    // The loading overlay's label once a search takes long.
    void changeShow();

    // Without a camera to open, the camera alert; otherwise the notice that scanning is not
    // there yet.
    void onScan();
    void onAddGroup();
    void onCreateGroup();
    void onAddPSP();
    void onAddFriend();

    const std::optional<QString>& userId() const { return m_userId; }
    UITextField* searchStringField() const { return m_searchStringField; }
    UIButton* searchButton() const { return m_searchButton; }
    UITableView* entryTable() const { return m_tableView; }
    const QStringList& imageNameArray() const { return m_imageNameArray; }
    const QStringList& titleArray() const { return m_titleArray; }
    const std::shared_ptr<FindFriendService>& service() const { return m_service; }
    HUDPanelView* processHUB() const { return m_processHUB; }

private:
    AddFriendMainViewController() = default;
    explicit AddFriendMainViewController(const QString& uid) : m_userId(uid) {}
    friend class ZqBaseViewController;

    void initDataAfterViewDidLoad();
    void showPeople(const QList<FoundPerson>& people);

    std::optional<QString> m_userId;
    QStringList m_imageNameArray;
    QStringList m_titleArray;
    std::shared_ptr<FindFriendService> m_service;
    QPointer<HUDPanelView> m_processHUB;             // owned by the screen's view
    UITextField* m_searchStringField = nullptr;      // owned by the screen's view
    UIButton* m_searchButton = nullptr;              // owned by the screen's view
    UITableView* m_tableView = nullptr;              // owned by the screen's view
};
