#pragma once

#include "org/core/SelectedUserCollention.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QRectF>

// The host of the friends picker, asked the same questions as the host of the organisation
// picker: whether a friend is chosen now, whether a friend is fixed (chosen before picking
// began), and, on a tap, to toggle the friend (answering true when the friend is not chosen
// afterwards). Each operation is optional: `answers...` says whether the host implements it.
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

// The login user's friends as a people picker, embedded above a selection strip. The friend
// store comes with the friends module; until then the list holds no one and the picker asks its
// host nothing. Main thread.
class FriendListForSelectViewController : public UIViewController, public UITableViewDataSource {
public:
    explicit FriendListForSelectViewController(const QRectF& frame);
    static FriendListForSelectViewController* initWithFrame(const QRectF& frame)
    {
        return new FriendListForSelectViewController(frame);
    }

    FriendListForSelectDelegate* delegate() const { return m_delegate; }
    // Not owned: the host outlives the picker.
    void setDelegate(FriendListForSelectDelegate* delegate) { m_delegate = delegate; }
    UITableView* friendTableView() const { return m_tableView; }

    void loadView() override;

    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;

private:
    QRectF m_frame;
    FriendListForSelectDelegate* m_delegate = nullptr;
    QPointer<UITableView> m_tableView;
};
