#pragma once

#include "org/view/UserCell.h"
#include "user/core/DetailUserInfo.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <optional>


// Hears the person chosen in a list of the gift recipient picker.
class SelectGiftPeopleDetailDelegate {
public:
    virtual ~SelectGiftPeopleDetailDelegate() = default;
    virtual void didSelectRowWithBaseInfo(const DetailUserInfoPtr& /*info*/) {}
};

// One tab of the gift recipient picker: the people of one kind as contact rows, in the order
// their ids came. Friends and the department or class are collected once, when the view loads,
// on the low-priority global queue (the ids from the local stores, the friends fetched from the
// service when none are stored; each profile through the user-info cache, which may ask the
// server); the current user is left out and people without a profile are missing. Recent
// contacts come with the IM service's recent-contact event, collected on the thread that posts
// it, and each such event replaces the rows while the list lives. The rows change on the main
// thread only. A tap on a row or its avatar reports the person to the delegate. Main thread.
class SelectGiftPeopleDetailViewController : public UIViewController,
                                             public UITableViewDataSource,
                                             public UITableViewDelegate,
                                             public UserHeadClickDelegate {
public:
    enum PeopleType : std::int64_t { kFriends = 0, kRecentContacts = 1, kDepartment = 2 };
    static constexpr qreal kRowHeight = 57;
    static inline const QString kCellIdentifier = QStringLiteral("identifier");

    SelectGiftPeopleDetailViewController();
    ~SelectGiftPeopleDetailViewController() override;

    // Set before the view loads.
    std::int64_t type = kFriends;
    SelectGiftPeopleDetailDelegate* delegate = nullptr; // not owned: the picker

    // The ids of the people of a friends or department list: the stored friends (fetched from
    // the service first when none are stored), or for a student the classmates and for anyone
    // else the department's colleagues. Blocks on the stores and the network: never on the
    // main thread.
    static QList<quint64> peopleUids(std::int64_t type);
    // The profiles of the ids in order through the user-info cache, each person once (at his
    // first place), `skipped` left out and people without a profile missing. Blocks: never on
    // the main thread.
    static QList<DetailUserInfoPtr> collectProfiles(const QList<quint64>& uids, std::optional<quint64> skipped);

    void viewDidLoad() override;

    const QList<DetailUserInfoPtr>& dataArray() const { return m_dataArray; }
    UITableView* mainTableView() const { return m_mainTableView; }
    HUDPanelView* hubView() const { return m_hubView; }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;

private:
    void showHub(const QString& text);
    void hideHub();
    void loadStoredPeople();
    void loadRecentContacts();
    void showRows(const QList<DetailUserInfoPtr>& rows);
    void reportRow(int row);

    QList<DetailUserInfoPtr> m_dataArray;
    QPointer<UITableView> m_mainTableView; // owned by the view
    QPointer<HUDPanelView> m_hubView;      // owned by the view, made on first use
    NotificationObservers m_observers;     // last: removed before the rest goes
};
