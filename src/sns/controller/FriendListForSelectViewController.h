#pragma once

#include "sns/controller/FriendListViewController.h"

#include "org/core/SelectedUserCollention.h"

#include "foundation/event/NotificationObservers.h"

// The host of the friends picker, asked the same questions as the host of the organisation
// picker: whether a friend is chosen now, whether a friend is fixed (chosen before picking
// began), and, on a tap, to toggle the friend (answering whether the friend was chosen before
// the tap). Each operation is optional: `answers...` says whether the host implements it.
// Main thread.
class FriendListForSelectDelegate {
public:
    virtual ~FriendListForSelectDelegate() = default;
    virtual bool answersIsSelected() const { return false; }
    virtual bool isSelected(const SelectedUserInfoPtr& /*user*/) { return false; }
    virtual bool answersIsSelectedOnInitData() const { return false; }
    virtual bool isSelectedOnInitData(const SelectedUserInfoPtr& /*user*/) { return false; }
    virtual bool answersIsSelectedBeforeSelectOneUser() const { return false; }
    virtual bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& /*user*/) { return false; }
};

// The friend list as a people picker, embedded above a selection strip: every row, found
// friends too, is a contact row with a check box that shows what the host answers; a tap lets
// the host toggle the friend and shows the answer. The picker keeps no selection: it draws every
// row by asking the host again, and redraws when the selection strip changed (event 3600). The
// login user and the host's fixed users are grey-ticked and cannot be toggled. Loading, sections,
// refresh and search are the friend list's. Main thread.
class FriendListForSelectViewController : public FriendListViewController {
public:
    using FriendListViewController::FriendListViewController;
    static FriendListForSelectViewController* initWithFrame(const QRectF& frame);

    FriendListForSelectDelegate* delegate() const { return m_selectDelegate; }
    // Not owned: the host clears it (or closes this) before it goes.
    void setDelegate(FriendListForSelectDelegate* delegate) { m_selectDelegate = delegate; }

    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void selectButtonDidClickWithIndexPath(const NSIndexPath& indexPath) override;
    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;
    // Redraws the rows of the table shown after the host's selection changed.
    void onSelectUserChange();

protected:
    void viewInit() override;

private:
    bool isFixed(quint64 uid) const;

    FriendListForSelectDelegate* m_selectDelegate = nullptr;
    NotificationObservers m_selectionObservers; // last: removed before the rest goes
};
