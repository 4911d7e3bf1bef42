#pragma once

#include "group/controller/detail/AddrBookPicker.h"

class UIImageView;
class UIScrollView;

namespace group_detail {

// The answers that every screen picking people into a group or a discussion gives its two
// pickers, its strip and its tabs: a person is chosen while the strip holds them, a tap toggles
// them while the screen has room for one more, and the tabs switch the picker shown. The screen
// builds `m_picker` in its `viewDidLoad`, says who is fixed (`isSelectedOnInitData`) and what
// Done does. Main thread.
class AddrBookPickerScreen : public OrgListForSelectDelegate,
                             public FriendListForSelectDelegate,
                             public SelectUserAvatarCollectionViewDelegate,
                             public CustomSegmentControlDelegate {
public:
    ~AddrBookPickerScreen() override;

    OrgListForSelectViewController* orgListForSelectViewController() const { return m_picker.orgPicker(); }
    FriendListForSelectViewController* friendListForSelectViewController() const { return m_picker.friendPicker(); }
    UIScrollView* addrBookPanel() const { return m_picker.panel(); }
    qint64 selectType() const { return m_selectType; }
    UIViewController* currentViewController() const { return m_picker.current(); }
    SelectUserAvatarCollectionView* selectUserCollectionView() const { return m_picker.strip(); }
    CustomSegmentControl* tabBarView() const { return m_picker.tabs(); }
    UIImageView* selectImageView() const { return m_picker.marker(); }

    bool answersIsSelectedOnInitData() const override { return true; }
    bool answersIsSelected() const override { return true; }
    bool isSelected(const SelectedUserInfoPtr& user) override;
    bool answersIsSelectedBeforeSelectOneUser() const override { return true; }
    bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& user) override;

    void changeToIndex(qint64 index) override;
    void onAddrBookHeadButtonClicked(qint64 index);

protected:
    // Whether one more person may join the strip, which holds `picked` people now.
    virtual bool hasRoomFor(qint64 picked) const = 0;
    // Whether `users` holds the user (the fixed members of a discussion).
    static bool containsUser(const QList<SelectedUserInfoPtr>& users, const SelectedUserInfoPtr& user);

    AddrBookPicker m_picker;
    qint64 m_selectType = 0;
};

} // namespace group_detail
