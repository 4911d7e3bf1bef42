#pragma once

#include "sns/controller/FollowListViewController.h"

#include "org/core/SelectedUserCollention.h"

#include "foundation/event/NotificationObservers.h"

// The host of the follow picker: whether a user is chosen now or fixed (chosen before picking
// began), on a tap whether the user was chosen before it (the host toggling the user), and which
// user was picked. Each operation is optional: `answers...` says whether the host implements it.
// Main thread.
class FollowListForSelectDelegate {
public:
    virtual ~FollowListForSelectDelegate() = default;
    virtual bool answersIsSelected() const { return false; }
    virtual bool isSelected(const SelectedUserInfoPtr& /*user*/) { return false; }
    virtual bool answersIsSelectedOnInitData() const { return false; }
    virtual bool isSelectedOnInitData(const SelectedUserInfoPtr& /*user*/) { return false; }
    virtual bool answersIsSelectedBeforeSelectOneUser() const { return false; }
    virtual bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& /*user*/) { return false; }
    virtual bool answersDidSelectWithUserInfo() const { return false; }
    virtual void followListForSelectViewDidSelectWithUserInfo(const SelectedUserInfoPtr& /*user*/) {}
};

// The follow list as a people picker: the users listed apart in section 0, the followed users in
// section 1, each row with a check box (several users) or an option button (one), or no button,
// drawn from the host's answers. A tap lets the host toggle the user, shows the answer and
// reports the user; the login user is reported at once without a change, and the host's fixed
// users are neither toggled nor reported. The picker keeps no selection and redraws its visible
// rows when the selection strip changed (event 3600). Loading, search and events are the follow
// list's. Main thread.
class FollowListForSelectViewController : public FollowListViewController {
public:
    FollowListForSelectViewController(const QRectF& frame, bool multiSelect, bool needBtnAdd);
    static FollowListForSelectViewController* initWithFrame(const QRectF& frame, bool multiSelect, bool needBtnAdd);

    FollowListForSelectDelegate* delegate() const { return m_selectDelegate; }
    // Not owned: the host clears it (or closes this) before it goes.
    void setDelegate(FollowListForSelectDelegate* delegate) { m_selectDelegate = delegate; }
    bool bMultiSelect() const { return m_bMultiSelect; }
    bool isNeedBtnAdd() const { return m_isNeedBtnAdd; }

    // The user shown at a row of the follow table; none outside sections 0 and 1.
    DetailUserInfoPtr userInFollowTableIndexPath(const NSIndexPath& indexPath) const;
    // Redraws the visible rows of the table shown after the host's selection changed.
    void onSelectUserChange();

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void selectButtonDidClickWithIndexPath(const NSIndexPath& indexPath) override;

protected:
    void viewInit() override;
    DetailUserInfoPtr recordAt(UITableView* tableView, const NSIndexPath& indexPath) const override;
    DetailUserInfoPtr avatarRecordAt(const NSIndexPath& indexPath) const override;

private:
    SelectedUserInfoPtr pickedUser(const DetailUserInfoPtr& record) const;
    bool isFixed(const DetailUserInfoPtr& record) const;
    void report(const DetailUserInfoPtr& record);

    const bool m_bMultiSelect;
    const bool m_isNeedBtnAdd;
    FollowListForSelectDelegate* m_selectDelegate = nullptr;
    NotificationObservers m_selectionObservers; // last: removed before the rest goes
};
