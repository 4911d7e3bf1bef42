#pragma once

#include "sns/view/subgroup/SubgroupListHost.h"

#include "sns/core/SubgroupOperationInfo.h"

#include "foundation/event/NotificationObservers.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "uikit/UIAlertView.h"

// The login user's friend sub-groups under an add row: a new sub-group is created on the friend
// service at once; in edit mode the sub-groups but the default one are renamed in place or
// deleted, and those changes are collected and sent in one request when the user confirms.
// Leaving after a change announces that the friend groups changed (event 1402). Row 0 is the
// add row, row r sub-group r - 1. Main thread; the requests run on a background queue.
class SubgroupManagerViewController : public ZqBaseTableViewController,
                                      public SubgroupListHost,
                                      private UIAlertViewDelegate {
public:
    static constexpr int kDeleteAlertTag = 201;
    static constexpr int kDiscardAlertTag = 202;

    SubgroupManagerViewController();
    ~SubgroupManagerViewController() override;

    void initData() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    void leftHeaderButtonClick(UIButton* button) override;
    // Its way back asks itself before pending changes, renames included, are dropped.
    bool keepsTypedTextOnLeaving() const override { return true; }
    void rightHeaderButtonClick(UIButton* button) override;
    // Sends the pending operations, then goes back whatever the answer.
    void submitModifyGroup();
    void keyboardWillChange(const platform::Notification& notification);
    void keyboardWillHide();

    bool isAddSubgroup() const override { return m_isAddSubgroup; }
    void setIsAddSubgroup(bool added) override { m_isAddSubgroup = added; }
    QList<FriendGroupInfoPtr>& subgroupArray() override { return m_subgroupArray; }
    UITableView* subgroupTable() const override { return contentTableView(); }
    QList<SubgroupOperationInfoPtr>& modifyGroupArray() { return m_modifyGroupArray; }
    bool isEditing() const { return m_isEditing; }
    // The confirmation alert shown, while it shows.
    UIAlertView* shownAlert() const { return m_alert; }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void commitEditingStyle(UITableView* tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;

private:
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
    void setEditing(bool editing);
    // Goes back, announcing the change when a sub-group was created.
    void goBack();
    QVariant rowData(const NSIndexPath& indexPath) const;

    QList<FriendGroupInfoPtr> m_subgroupArray;
    QList<SubgroupOperationInfoPtr> m_modifyGroupArray;
    bool m_isAddSubgroup = false;
    bool m_isEditing = false;
    NSIndexPath m_editIndexPath;
    QPointer<UIAlertView> m_alert; // owned by its window while shown
    NotificationObservers m_observers;
};
