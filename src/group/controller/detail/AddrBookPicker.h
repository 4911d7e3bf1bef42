#pragma once

#include "org/controller/OrgListForSelectViewController.h"
#include "org/view/SelectUserAvatarCollectionView.h"
#include "sns/controller/FriendListForSelectViewController.h"

#include "ui_framework/view/CustomSegmentControl.h"

#include <QPointer>

class UIImageView;
class UIScrollView;

namespace group_detail {

// The people-picking part that the screens adding people to a group or a discussion share:
// two tabs (0 friends, 1 the school's organisation) under the navigation header with a marker
// under the chosen one, a panel showing the chosen tab's picker, and the selection strip at the
// bottom whose selection both pickers work on. The screen answers the pickers, the strip and
// the tabs itself. Main thread.
class AddrBookPicker {
public:
    static constexpr qreal kTabHeight = 37;
    static constexpr qreal kStripHeight = 50;

    template<typename Host>
    void build(Host* screen, const SelectedUserCollentionPtr& initial, qint64 selectType)
    {
        build(screen, screen, screen, screen, screen, initial, selectType);
    }
    void build(UIViewController* screen, OrgListForSelectDelegate* orgHost, FriendListForSelectDelegate* friendHost,
               SelectUserAvatarCollectionViewDelegate* stripHost, CustomSegmentControlDelegate* tabHost,
               const SelectedUserCollentionPtr& initial, qint64 selectType);
    // Lets go of the screen as the pickers' delegate (before the screen goes).
    void detach();

    // The tab of that index chosen: the marker moves under it and its picker shows; `selectType`
    // takes the index when the picker changed.
    void changeToIndex(qint64 index, qint64& selectType);
    // Whether the strip holds the user.
    bool isChosen(const SelectedUserInfoPtr& user) const;
    // A tap on a person: a chosen one leaves the strip; another joins it while `roomLeft`, else
    // the limit text shows. Answers whether the person is not chosen afterwards.
    bool toggle(const SelectedUserInfoPtr& user, bool roomLeft);

    // The marker under the tab of that index.
    void moveMarker(qint64 index);
    // Shows the picker of the tab (0 or 1) unless it is shown already; whether it changed.
    bool switchTo(qint64 index);

    OrgListForSelectViewController* orgPicker() const { return m_orgPicker; }
    FriendListForSelectViewController* friendPicker() const { return m_friendPicker; }
    UIScrollView* panel() const { return m_panel; }
    UIViewController* current() const { return m_current; }
    SelectUserAvatarCollectionView* strip() const { return m_strip; }
    CustomSegmentControl* tabs() const { return m_tabs; }
    UIImageView* marker() const { return m_marker; }

private:
    void show(UIViewController* picker);

    QPointer<UIViewController> m_screen;
    QPointer<OrgListForSelectViewController> m_orgPicker;       // a child controller of the screen
    QPointer<FriendListForSelectViewController> m_friendPicker; // a child controller of the screen
    QPointer<UIScrollView> m_panel;
    QPointer<UIViewController> m_current;
    QPointer<SelectUserAvatarCollectionView> m_strip;
    QPointer<CustomSegmentControl> m_tabs;
    QPointer<UIImageView> m_marker;
};

} // namespace group_detail
